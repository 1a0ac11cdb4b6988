#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

// One argument of a composite format: "{0}", "{1:00}" (zero-padded width), "{2:X2}" (hex).
using FormatArg = std::variant<std::monostate, bool, int64_t, double, std::string>;

inline FormatArg ToArg(bool v) {
    return v;
}
inline FormatArg ToArg(const char* v) {
    return std::string(v ? v : "");
}
inline FormatArg ToArg(std::string_view v) {
    return std::string(v);
}
inline FormatArg ToArg(const std::string& v) {
    return v;
}
inline FormatArg ToArg(float v) {
    return double(v);
}
inline FormatArg ToArg(double v) {
    return v;
}
template <class T>
requires std::is_integral_v<T> FormatArg ToArg(T v) {
    return int64_t(v);
}

// Formats like the host's composite strings. A bad index or brace raises Engine::FormatError.
std::string Format(std::string_view format, const std::vector<FormatArg>& args);

template <class... A>
std::string FormatN(std::string_view format, A&&... a) {
    std::vector<FormatArg> v;
    (v.push_back(ToArg(std::forward<A>(a))), ...);
    return Format(format, v);
}

// The text of one argument as the host prints it (floats without trailing zeros).
std::string ToText(const FormatArg& a);

}  // namespace qv
