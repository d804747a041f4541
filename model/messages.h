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

// The conversion error of a field that holds no whole number; it quotes the text.
inline std::string not_an_integer(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は有効な整数値ではありません。";
    return message;
}

} // namespace beam::message
