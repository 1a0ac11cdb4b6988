/*
 * Turns a mangled type name into dotted text, and cuts that down to its last part for the short
 * form.
 */
#include "base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qv {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free; if it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> d(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && d ? d.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = TypeName(type);
    // Template arguments may hold dots of their own: cut before the first '<'.
    size_t end = full.find('<');
    // "A.B<C.D>" is searched backwards from the '<', which finds the dot after A and gives
    // "B<C.D>".
    size_t dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace qv
