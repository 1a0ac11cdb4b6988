#pragma once
// The Java host: one VM per process, created only when the app is given a class path (the
// bridge classes of this module come first on it). It is never destroyed, since a process
// cannot create a second one. Any thread may call into it: Env attaches the calling thread on
// first use and detaches it when the thread ends.
//
// Failures raise Engine::Error: a VM that cannot start, a missing class, method or field, a
// call on a null object, and every Java exception (its text is the exception's toString).
#include <jni.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class JavaHost {
public:
    // False when a VM runs already (the class path and options of the first start stay).
    static bool Start(const std::string& classPath, const std::vector<std::string>& options = {});
    static bool Started() noexcept;
    // The engine's platform number: 11 (the phone) with a Java host, 13 (a desktop player)
    // without one.
    static int Platform() noexcept;
    // The calling thread's environment; raises when no VM runs.
    static JNIEnv* Env();

    // Raises the pending Java exception, if any, as Engine::Error prefixed with `what`.
    static void Check(JNIEnv* env, const std::string& what);
    static jclass FindClass(JNIEnv* env, const std::string& dottedName);
    // A static field's value by name, whatever its declared type (read through reflection).
    static jobject StaticField(JNIEnv* env, jclass cls, const std::string& name);

    static jstring ToJava(JNIEnv* env, const std::string& utf8);
    // Null gives the empty text.
    static std::string FromJava(JNIEnv* env, jstring text);
    static std::vector<uint8_t> FromJava(JNIEnv* env, jbyteArray bytes);
};

// A global reference, released with the handle.
class JavaRef {
public:
    JavaRef() = default;
    JavaRef(JNIEnv* env, jobject local);
    JavaRef(const JavaRef&) = delete;
    JavaRef& operator=(const JavaRef&) = delete;
    ~JavaRef();
    jobject get() const noexcept { return ref_; }
    explicit operator bool() const noexcept { return ref_ != nullptr; }

private:
    jobject ref_ = nullptr;
};

// Local references made inside the scope are freed with it.
class JavaLocalFrame {
public:
    JavaLocalFrame(JNIEnv* env, int capacity);
    ~JavaLocalFrame();
    JavaLocalFrame(const JavaLocalFrame&) = delete;
    JavaLocalFrame& operator=(const JavaLocalFrame&) = delete;
    // Ends the frame now, keeping `result` as a local reference of the enclosing one.
    jobject Keep(jobject result);

private:
    JNIEnv* env_;
    bool popped_ = false;
};

}  // namespace qv
