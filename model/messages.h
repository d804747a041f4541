#pragma once

#include <string>
#include <string_view>

// Every message that the input's rules show, word for word.
namespace beam::message {

inline constexpr std::string_view span = "梁長さは2以上の値を入力してください";
inline constexpr std::string_view moment_of_area = "断面二次モーメントが小さすぎます";
inline constexpr std::string_view young = "ヤング率が小さすぎます";

inline constexpr std::string_view left = "aの値が梁長Lより長い、又はａの値が不正です";
inline constexpr std::string_view left_width = "a+bの値が梁長Lより長い、又はbの値が不正です";

inline constexpr std::string_view breadth = "Bの値が0又は不正です";
inline constexpr std::string_view depth = "Hの値が0又は不正です";
inline constexpr std::string_view diameter = "dの値が0又は不正です";

// The checks of a member: its section and its limits.
inline constexpr std::string_view web = "t1の値が0又は不正です";
inline constexpr std::string_view flange = "t2の値が0又は不正です";
inline constexpr std::string_view web_wider = "t1の値がBより大きい、又はt1の値が不正です";
inline constexpr std::string_view flanges_meet = "t2の2倍がH以上、又はt2の値が不正です";
inline constexpr std::string_view section_modulus = "断面係数Zは0より大きい値を入力してください";
inline constexpr std::string_view area = "断面積Aは0より大きい値を入力してください";
inline constexpr std::string_view shear_factor =
    "せん断応力度の係数κは0より大きい値を入力してください";
inline constexpr std::string_view bending_allowance =
    "許容曲げ応力度fbは0より大きい値を入力してください";
inline constexpr std::string_view shear_allowance =
    "許容せん断応力度fsは0より大きい値を入力してください";
inline constexpr std::string_view span_ratio = "たわみ制限L/nのnは0より大きい値を入力してください";
inline constexpr std::string_view deflection_limit =
    "たわみ制限値(mm)は0より大きい値を入力してください";
inline constexpr std::string_view creep = "変形増大係数cは1以上の値を入力してください";

// The conversion error of a field that holds no whole number; it quotes the text.
inline std::string not_an_integer(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は有効な整数値ではありません。";
    return message;
}

} // namespace beam::message
