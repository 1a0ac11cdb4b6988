/*
 * Starts a Java virtual machine inside the process and carries strings, byte arrays and errors
 * between it and C++. Start creates the machine, stores it in g_vm and registers the native method
 * through which Java posts to HostMessages. After that, Env gives any thread its own JNIEnv,
 * attaching the thread if needed. Check is the common error path: it turns a pending Java
 * exception into Engine::Error. JavaRef holds an object beyond a call, while JavaLocalFrame bounds
 * the life of temporary references.
 */
#include "host/JavaHost.h"

#include <atomic>
#include <mutex>

#include "base/Error.h"
#include "host/HostMessages.h"

namespace qv {
namespace {

// Held by Start throughout, so two callers cannot both create a machine.
std::mutex g_startLock;
// Atomic because Env and Started read it from any thread without the lock.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches, at thread exit, a thread that Env attached.
struct Attachment {
    bool attached = false;
    ~Attachment() {
        // Threads that Java made, or that were attached by other means, have `attached` false and
        // are left alone.
        if (JavaVM* vm = g_vm.load(); attached && vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment t_attachment;

// Runs on whichever Java thread calls it and merely queues the texts. A null string arrives as an
// empty one.
void JNICALL SendMessage(JNIEnv* env, jclass, jstring target, jstring method, jstring text) {
    try {
        HostMessages::Post(JavaHost::FromJava(env, target), JavaHost::FromJava(env, method),
                           JavaHost::FromJava(env, text));
    } catch (const std::exception& e) {
        // An exception must not unwind through Java frames; hand it to the caller as Java's.
        if (!env->ExceptionCheck())
            env->ThrowNew(env->FindClass("java/lang/IllegalStateException"), e.what());
    }
}

void RegisterBridge(JNIEnv* env) {
    jclass bridge = JavaHost::FindClass(env, "qv.engine.HostBridge");
    JNINativeMethod m{
        const_cast<char*>("sendMessage"),
        const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        reinterpret_cast<void*>(&SendMessage)};
    // Binds by name and signature, so both must match the Java declaration; a mismatch leaves an
    // exception for Check.
    env->RegisterNatives(bridge, &m, 1);
    JavaHost::Check(env, "cannot register the host bridge");
    env->DeleteLocalRef(bridge);
}

// UTF-8 to UTF-16 and back; a malformed byte becomes U+FFFD.
std::u16string Utf16(const std::string& s) {
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // n is the number of bytes that follow the lead byte: 0xC3 gives 1, 0xE2 gives 2, 0xF0
        // gives 3. A stray continuation byte such as 0x80 gives -1.
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        char32_t cp = n == 0 ? c : n == 1 ? c & 0x1f : n == 2 ? c & 0x0f : c & 0x07;
        // Also bad when the text ends before the sequence does; this keeps the loop below inside
        // the string.
        bool bad = n < 0 || (n > 0 && i + size_t(n) >= s.size());
        for (int k = 1; !bad && k <= n; ++k) {
            unsigned char d = s[i + k];
            if ((d >> 6) != 2) bad = true;
            cp = (cp << 6) | (d & 0x3f);
        }
        if (bad) {
            out.push_back(u'\xfffd');
            // Skips just the lead byte and tries again at the next one, so 0xC3 followed by 'A'
            // gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        i += n + 1;
        // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xd800 + (cp >> 10)));
            out.push_back(char16_t(0xdc00 + (cp & 0x3ff)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// Writes 1 to 4 bytes, six bits in each continuation byte: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xc0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xe0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(char(0x80 | (cp & 0x3f)));
    } else {
        out.push_back(char(0xf0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3f)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3f)));
        out.push_back(char(0x80 | (cp & 0x3f)));
    }
}

}  // namespace

// Returns true when this call started the machine, false if one was already there, and raises if
// creation fails.
bool JavaHost::Start(const std::string& classPath, const std::vector<std::string>& options) {
    std::lock_guard g(g_startLock);
    if (g_vm.load()) return false;
    std::vector<std::string> texts{"-Djava.class.path=" + std::string(QV_HOST_CLASSES) + ":" +
                                   classPath};
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> opts;
    // The options point into the strings of `texts`, so that vector must be complete before this
    // loop and live until the machine is created.
    for (auto& t : texts) opts.push_back({t.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = jint(opts.size());
    args.options = opts.data();
    // An option the machine does not know makes creation fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args); rc != JNI_OK)
        throw Engine::Error("cannot start the Java host (error " + std::to_string(rc) + ")");
    // The creating thread is attached by JNI_CreateJavaVM itself, so t_attachment stays unset for
    // it.
    g_vm = vm;
    RegisterBridge(env);
    return true;
}

bool JavaHost::Started() noexcept {
    return g_vm.load() != nullptr;
}

int JavaHost::Platform() noexcept {
    // The answer depends on the host alone, so it changes once Start has run.
    return Started() ? 11 : 13;
}

// The result belongs to the calling thread and must not be handed to another one.
JNIEnv* JavaHost::Env() {
    JavaVM* vm = g_vm.load();
    if (!vm) throw Engine::Error("the Java host is not running");
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_10) == JNI_OK) return env;
    // As a daemon, the thread does not hold up the machine's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
        throw Engine::Error("cannot attach this thread to the Java host");
    t_attachment.attached = true;
    return env;
}

void JavaHost::Check(JNIEnv* env, const std::string& what) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return;
    // Must happen before the calls below: JNI forbids most calls while an exception is pending.
    env->ExceptionClear();
    std::string text = "unknown exception";
    jclass cls = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    // toString can itself throw; that second exception is dropped and the text stays "unknown
    // exception".
    auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    if (env->ExceptionCheck())
        env->ExceptionClear();
    else
        text = FromJava(env, described);
    // Deleted by hand because Check may run outside a JavaLocalFrame, as it does from
    // RegisterBridge.
    env->DeleteLocalRef(described);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(thrown);
    throw Engine::Error(what + ": " + text);
}

// JNI wants slashes, so "java.lang.Object" is looked up as "java/lang/Object". The result is a
// local reference.
jclass JavaHost::FindClass(JNIEnv* env, const std::string& dottedName) {
    std::string slashed = dottedName;
    for (char& c : slashed)
        if (c == '.') c = '/';
    jclass cls = env->FindClass(slashed.c_str());
    Check(env, "no class " + dottedName);
    return cls;
}

// Goes through reflection, so the caller need not know the field's type. getField finds public
// fields, and a primitive value comes back boxed.
jobject JavaHost::StaticField(JNIEnv* env, jclass cls, const std::string& name) {
    JavaLocalFrame frame(env, 8);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getField =
        env->GetMethodID(classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jobject field = env->CallObjectMethod(cls, getField, ToJava(env, name));
    Check(env, "no static field " + name);
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    jmethodID get = env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    // A static field ignores the receiver, hence null; for an instance field Java throws and Check
    // raises it.
    jobject value = env->CallObjectMethod(field, get, nullptr);
    Check(env, "cannot read the static field " + name);
    return frame.Keep(value);
}

jstring JavaHost::ToJava(JNIEnv* env, const std::string& utf8) {
    // Goes through UTF-16 because JNI's own UTF-8 calls use a modified form that encodes U+0000
    // and characters above U+FFFF differently.
    std::u16string wide = Utf16(utf8);
    jstring s = env->NewString(reinterpret_cast<const jchar*>(wide.data()), jsize(wide.size()));
    Check(env, "cannot make a Java string");
    return s;
}

std::string JavaHost::FromJava(JNIEnv* env, jstring text) {
    // Null becomes an empty string, so callers cannot tell the two apart.
    if (!text) return {};
    jsize n = env->GetStringLength(text);
    std::u16string wide(size_t(n), u'\0');
    // Copies into our buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(wide.data()));
    std::string out;
    for (size_t i = 0; i < wide.size(); ++i) {
        // A high surrogate followed by a low one is joined and both units are consumed: 0xD83D,
        // 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        char32_t cp = wide[i];
        if (cp >= 0xd800 && cp < 0xdc00 && i + 1 < wide.size() && wide[i + 1] >= 0xdc00 &&
            wide[i + 1] < 0xe000)
            cp = 0x10000 + ((cp - 0xd800) << 10) + (wide[++i] - 0xdc00);
        AppendUtf8(out, cp);
    }
    return out;
}

std::vector<uint8_t> JavaHost::FromJava(JNIEnv* env, jbyteArray bytes) {
    if (!bytes) return {};
    std::vector<uint8_t> out(size_t(env->GetArrayLength(bytes)));
    env->GetByteArrayRegion(bytes, 0, jsize(out.size()), reinterpret_cast<jbyte*>(out.data()));
    return out;
}

// A global reference outlives the local frame and may be used from any thread. The local one still
// belongs to the caller.
JavaRef::JavaRef(JNIEnv* env, jobject local) : ref_(local ? env->NewGlobalRef(local) : nullptr) {}

JavaRef::~JavaRef() {
    // Env attaches the current thread if necessary, so the last owner may be on another thread
    // than the first.
    if (ref_ && JavaHost::Started()) JavaHost::Env()->DeleteGlobalRef(ref_);
}

JavaLocalFrame::JavaLocalFrame(JNIEnv* env, int capacity) : env_(env) {
    if (env_->PushLocalFrame(capacity) != 0) {
        // A failed push leaves an exception pending, which is cleared before the C++ one is
        // thrown. The destructor does not run after a throw here, so no unmatched pop follows.
        env_->ExceptionClear();
        throw Engine::Error("out of Java local references");
    }
}

JavaLocalFrame::~JavaLocalFrame() {
    if (!popped_) env_->PopLocalFrame(nullptr);
}

jobject JavaLocalFrame::Keep(jobject result) {
    // Keeps the destructor from popping a second time, which would take the caller's frame.
    popped_ = true;
    // Frees the frame's other references and returns a new one valid in the outer frame; use that,
    // not `result`.
    return env_->PopLocalFrame(result);
}

}  // namespace qv
