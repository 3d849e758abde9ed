#pragma once
#include <functional>
#include <memory>
#include <string>

// What a static Java-side method answered; only the field of its return type is meaningful.
struct JavaAnswer {
    bool boolValue = false;
    int intValue = 0;
    std::string stringValue;
};

// How calls reach the Java side: through a JVM, or to C++ handlers in the same process.
class JNITransport {
public:
    virtual ~JNITransport() = default;
    // Calls the static method className.methodName with the JNI signature; argument is the one
    // string argument or null. False when the class or the method is missing.
    virtual bool callStaticMethod(const char* className, const char* methodName, const char* signature,
                                  const char* argument, JavaAnswer& answer) = 0;
};

// Calls the static methods of the game's Java activity by name and JNI signature. A missing
// method is not an error: the wrappers answer false, 0 or the empty string.
class JNIManager {
public:
    static constexpr const char* kActivityClass = "com/corvale/pebblemarch/PebblemarchMainActivity";
    // The signatures of the four kinds of call.
    static constexpr const char* kVoidSignature = "()V";
    static constexpr const char* kVoidStringSignature = "(Ljava/lang/String;)V";
    static constexpr const char* kBoolSignature = "()Z";
    static constexpr const char* kIntSignature = "()I";
    static constexpr const char* kStringSignature = "()Ljava/lang/String;";

    static void doVoidByMethodName(const char* methodName, const char* text = nullptr);
    static bool getBoolByMethodName(const char* methodName);
    static int getIntByMethodName(const char* methodName);
    static std::string getStrByMethodName(const char* methodName);

    // The transport in use; by default the in-process one, which reaches the handlers below.
    static void setTransport(std::unique_ptr<JNITransport> transport);

    // In-process Java side: a handler answers the method of that name and signature.
    using Handler = std::function<JavaAnswer(const char* argument)>;
    static void registerHandler(const std::string& methodName, const std::string& signature, Handler handler);
    static void unregisterHandler(const std::string& methodName, const std::string& signature);
    static bool hasHandler(const std::string& methodName, const std::string& signature);
    static void clearHandlers();

private:
    static JavaAnswer call(const char* methodName, const char* signature, const char* argument);
};
