/*
 * Builds a JNI signature from C++ types at compile time, looks the method up and calls it. Call
 * and CallStatic both go to CallOn, which opens a local reference frame, finds the method with
 * Signature, converts the arguments with ToValue and leaves the typed JNI call to Invoke. After
 * the lookup and after the call, JavaHost::Check turns a pending Java exception into a C++ one.
 * Results are copied into C++ values before the frame closes, so no local reference gets out.
 */
#pragma once
// Calls of Java methods by name. The signature follows from the C++ types of the arguments
// and the result, in order: bool Z, int32_t I, int64_t J, float F, std::string String,
// std::vector<uint8_t> byte[], void V. So the method is picked by its name and argument
// types, as a call by name with boxed values would pick it. Errors as in JavaHost.h.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Error.h"
#include "host/JavaHost.h"

namespace qv::java {

// Types must match exactly. A string literal deduces as a char array and fails to compile, so pass
// a std::string.
template <class T>
const char* TypeCode() {
    if constexpr (std::is_void_v<T>)
        return "V";
    else if constexpr (std::is_same_v<T, bool>)
        return "Z";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "I";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "J";
    else if constexpr (std::is_same_v<T, float>)
        return "F";
    else if constexpr (std::is_same_v<T, std::string>)
        return "Ljava/lang/String;";
    else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
        return "[B";
    else
        static_assert(sizeof(T) == 0, "no Java type for this C++ type");
}

template <class R, class... A>
std::string Signature() {
    std::string s = "(";
    ((s += TypeCode<A>()), ...);
    return s + ")" + TypeCode<R>();
}

// Takes fewer types than TypeCode: a byte vector can be a result but not an argument.
template <class T>
jvalue ToValue(JNIEnv* env, const T& v) {
    jvalue j{};
    if constexpr (std::is_same_v<T, bool>)
        j.z = v ? JNI_TRUE : JNI_FALSE;
    else if constexpr (std::is_same_v<T, int32_t>)
        j.i = v;
    else if constexpr (std::is_same_v<T, int64_t>)
        j.j = v;
    else if constexpr (std::is_same_v<T, float>)
        j.f = v;
    else if constexpr (std::is_same_v<T, std::string>)
        j.l = JavaHost::ToJava(env, v);
    else
        static_assert(sizeof(T) == 0, "no Java argument for this C++ type");
    return j;
}

// `target` is the object for an instance call, the class for a static one.
template <class R, bool Static>
R Invoke(JNIEnv* env, jobject target, jmethodID m, const jvalue* v, const std::string& what) {
    // Meaningful for a static call; an instance call does not use it.
    auto cls = static_cast<jclass>(target);
    if constexpr (std::is_void_v<R>) {
        Static ? env->CallStaticVoidMethodA(cls, m, v) : env->CallVoidMethodA(target, m, v);
        JavaHost::Check(env, what);
    } else if constexpr (std::is_same_v<R, bool>) {
        jboolean r = Static ? env->CallStaticBooleanMethodA(cls, m, v)
                            : env->CallBooleanMethodA(target, m, v);
        // Comes before r is used, as the value is meaningless while an exception is pending.
        JavaHost::Check(env, what);
        return r != JNI_FALSE;
    } else if constexpr (std::is_same_v<R, int32_t>) {
        jint r = Static ? env->CallStaticIntMethodA(cls, m, v) : env->CallIntMethodA(target, m, v);
        JavaHost::Check(env, what);
        return r;
    } else if constexpr (std::is_same_v<R, int64_t>) {
        jlong r =
            Static ? env->CallStaticLongMethodA(cls, m, v) : env->CallLongMethodA(target, m, v);
        JavaHost::Check(env, what);
        return r;
    } else if constexpr (std::is_same_v<R, float>) {
        jfloat r =
            Static ? env->CallStaticFloatMethodA(cls, m, v) : env->CallFloatMethodA(target, m, v);
        JavaHost::Check(env, what);
        return r;
    } else {
        jobject r =
            Static ? env->CallStaticObjectMethodA(cls, m, v) : env->CallObjectMethodA(target, m, v);
        // Must precede FromJava, which makes further JNI calls that are not allowed with an
        // exception pending.
        JavaHost::Check(env, what);
        if constexpr (std::is_same_v<R, std::string>)
            return JavaHost::FromJava(env, static_cast<jstring>(r));
        else
            return JavaHost::FromJava(env, static_cast<jbyteArray>(r));
    }
}

template <class R, bool Static, class... A>
R CallOn(jobject target, const char* name, const A&... args) {
    JNIEnv* env = JavaHost::Env();
    const std::string what = std::string("Java method ") + name;
    // JNI does not check for null itself; passing it on could crash the process.
    if (!target) throw Engine::Error(what + ": null reference");
    // Room for one reference per argument plus 8 for the class, the result and temporaries: two
    // arguments ask for 10. The frame is popped on a throw as well.
    JavaLocalFrame frame(env, int(sizeof...(A)) + 8);
    const std::string sig = Signature<R, A...>();
    jclass cls = Static ? static_cast<jclass>(target) : env->GetObjectClass(target);
    jmethodID m = Static ? env->GetStaticMethodID(cls, name, sig.c_str())
                         : env->GetMethodID(cls, name, sig.c_str());
    // A failed lookup returns null with an exception pending; it is raised here, with the
    // signature in the message, before m is used.
    JavaHost::Check(env, what + sig);
    // The extra element keeps the array from having length zero when there are no arguments.
    jvalue values[sizeof...(A) + 1] = {ToValue(env, args)...};
    return Invoke<R, Static>(env, target, m, values, what);
}

// R is named by the caller; the argument types are deduced.
template <class R, class... A>
R Call(jobject object, const char* name, const A&... args) {
    return CallOn<R, false>(object, name, args...);
}

template <class R, class... A>
R CallStatic(jclass cls, const char* name, const A&... args) {
    return CallOn<R, true>(cls, name, args...);
}

}  // namespace qv::java
