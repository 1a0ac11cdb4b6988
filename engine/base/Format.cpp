/*
 * Fills numbered placeholders such as {0} or {1:X4} in a text from a list of values. Format scans
 * the text once and passes each placeholder's value and spec to Apply, which prints numbers by the
 * spec and leaves the rest to ToText. A placeholder with no closing brace or with an index that is
 * not all digits raises Engine::FormatError.
 */
#include "base/Format.h"

#include <cmath>
#include <cstdio>

#include "base/Error.h"

namespace qv {
namespace {

// printf would word the special values as nan and inf, so they are handled first. Nine significant
// digits hide binary noise: 0.1 + 0.2 prints as 0.3.
std::string Number(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", d);
    return buf;
}

std::string Apply(const FormatArg& a, std::string_view spec) {
    if (spec.empty()) return ToText(a);
    int64_t i = 0;
    bool integral = false;
    if (auto* p = std::get_if<int64_t>(&a)) i = *p, integral = true;
    // A double is rounded to a whole number, halves away from zero, before any integer spec
    // applies: 2.5 with "D3" gives 003.
    if (auto* p = std::get_if<double>(&a)) i = int64_t(std::llround(*p)), integral = true;
    if (!integral) return ToText(a);
    char buf[64];
    if (spec[0] == 'X' || spec[0] == 'x') {
        // The digits after the letter are a least width, filled with zeros: 255 gives 00FF with
        // "X4" and FF with a bare "X".
        int width = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : 0;
        std::snprintf(buf, sizeof buf, spec[0] == 'X' ? "%0*llX" : "%0*llx", width,
                      (unsigned long long)i);
        return buf;
    }
    // A spec of zeros alone is its own width: 7 with "000" gives 007, while 1234 stays 1234, as a
    // width never cuts.
    if (spec.find_first_not_of('0') == std::string_view::npos) {
        std::snprintf(buf, sizeof buf, "%0*lld", int(spec.size()), (long long)i);
        return buf;
    }
    if (spec[0] == 'D' || spec[0] == 'd') {
        int width = spec.size() > 1 ? std::atoi(std::string(spec.substr(1)).c_str()) : 0;
        std::snprintf(buf, sizeof buf, "%0*lld", width, (long long)i);
        return buf;
    }
    // Any other spec is no error; the value prints as it would without one.
    return ToText(a);
}

}  // namespace

std::string ToText(const FormatArg& a) {
    struct V {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return Number(d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, a);
}

std::string Format(std::string_view f, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(f.size() + 16);
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (c == '{') {
            // A doubled brace stands for one literal brace, so "{{0}}" comes out as "{0}" and uses
            // no argument.
            if (i + 1 < f.size() && f[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = f.find('}', i);
            if (close == std::string_view::npos)
                throw Engine::FormatError("Input string was not in a correct format.");
            std::string_view body = f.substr(i + 1, close - i - 1);
            std::string_view spec;
            // For {1:X4} the body "1:X4" splits at the first colon into index 1 and spec "X4".
            // Without a colon the spec stays empty and Apply gives the plain text.
            if (auto colon = body.find(':'); colon != std::string_view::npos) {
                spec = body.substr(colon + 1);
                body = body.substr(0, colon);
            }
            // Signs and spaces are refused too, so "{-1}" and "{ 0}" raise before stoul could
            // accept them.
            if (body.empty() || body.find_first_not_of("0123456789") != std::string_view::npos)
                throw Engine::FormatError("Input string was not in a correct format.");
            size_t index = std::stoul(std::string(body));
            if (index >= args.size())
                throw Engine::FormatError(
                    "Index (zero based) must be greater than or equal to zero and less than the "
                    "size of the argument list.");
            out += Apply(args[index], spec);
            // Lands on the closing brace; the loop's own increment then steps past it.
            i = close;
        } else if (c == '}') {
            // A pair gives one brace, and a lone closing brace is copied as it stands.
            if (i + 1 < f.size() && f[i + 1] == '}') ++i;
            out += '}';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace qv
