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
// Each real of the checks within the range it stands for (member_check.h's check_range).
inline constexpr std::string_view section_modulus = "断面係数Zは0.01～1e12の値を入力してください";
inline constexpr std::string_view area = "断面積Aは0.01～1e8の値を入力してください";
inline constexpr std::string_view shear_factor = "せん断応力度の係数κは1～10の値を入力してください";
inline constexpr std::string_view bending_allowance =
    "許容曲げ応力度fbは0.01～10000の値を入力してください";
inline constexpr std::string_view shear_allowance =
    "許容せん断応力度fsは0.01～10000の値を入力してください";
inline constexpr std::string_view span_ratio = "たわみ制限L/nのnは1～10000の値を入力してください";
inline constexpr std::string_view deflection_limit =
    "たわみ制限値(mm)は0.01～10000の値を入力してください";
inline constexpr std::string_view creep = "変形増大係数αは1～10の値を入力してください";

// A dimension of the checks that is a number, but beyond the range or the tenths they take.
inline constexpr std::string_view breadth_range = "Bは1～999.9 mmの値を入力してください";
inline constexpr std::string_view depth_range = "Hは1～999.9 mmの値を入力してください";
inline constexpr std::string_view diameter_range = "Dは1～999.9 mmの値を入力してください";
inline constexpr std::string_view web_range = "t1は1～99.9 mmの値を入力してください";
inline constexpr std::string_view flange_range = "t2は1～99.9 mmの値を入力してください";
inline constexpr std::string_view breadth_tenths = "Bは小数1桁（0.1 mm）までで入力してください";
inline constexpr std::string_view depth_tenths = "Hは小数1桁（0.1 mm）までで入力してください";
inline constexpr std::string_view diameter_tenths = "Dは小数1桁（0.1 mm）までで入力してください";
inline constexpr std::string_view web_tenths = "t1は小数1桁（0.1 mm）までで入力してください";
inline constexpr std::string_view flange_tenths = "t2は小数1桁（0.1 mm）までで入力してください";
inline constexpr std::string_view section_too_small = "I形断面が小さすぎます（Iが0になります）";

// The section checked is not the one whose I the calculation used; `line_break` goes where
// a line may best be broken, for a window narrower than the message.
inline std::string section_i_differs(std::string_view section_i, std::string_view calculation_i,
                                     std::string_view line_break = {}) {
    std::string message = "断面のI（";
    message += section_i;
    message += " mm4）が";
    message += line_break;
    message += "計算のI（";
    message += calculation_i;
    message += " mm4）と0.5%を超えて異なります";
    return message;
}

// The conversion error of a field that holds no whole number; it quotes the text.
inline std::string not_an_integer(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は有効な整数値ではありません。";
    return message;
}

} // namespace beam::message
