/*
 * Routes each call by method name and signature through one replaceable transport and unpacks the
 * field that fits the return type. The typed wrappers all go through call, which turns any failure
 * into a default answer. The default transport looks the method up in a handler table that lives
 * apart from it, so registered handlers survive a change of transport.
 */
#include "Platform/JNIManager.h"

#include <map>
#include <utility>

namespace {

using HandlerKey = std::pair<std::string, std::string>;

// Built on first use, so handlers can be registered even during static initialisation of another
// source file.
std::map<HandlerKey, JNIManager::Handler>& handlers() {
    static std::map<HandlerKey, JNIManager::Handler> table;
    return table;
}

// Without a VM the activity's methods are C++ handlers of the host; the class is implied.
class InProcessTransport : public JNITransport {
public:
    bool callStaticMethod(const char* className, const char* methodName, const char* signature,
                          const char* argument, JavaAnswer& answer) override {
        // The signature is part of the key: one name with "()V" and with "(Ljava/lang/String;)V"
        // has two separate handlers.
        auto found = handlers().find(HandlerKey(methodName, signature));
        // An empty std::function counts as missing, because calling it would throw.
        if (found == handlers().end() || !found->second) return false;
        answer = found->second(argument);
        return true;
    }
};

std::unique_ptr<JNITransport>& transport() {
    static std::unique_ptr<JNITransport> current = std::make_unique<InProcessTransport>();
    return current;
}

}  // namespace

JavaAnswer JNIManager::call(const char* methodName, const char* signature, const char* argument) {
    JavaAnswer answer;
    // The null test comes first because the in-process transport builds a std::string from the
    // name. On failure a fresh answer is returned, dropping anything the transport had already
    // written.
    if (!methodName || !transport()->callStaticMethod(kActivityClass, methodName, signature, argument, answer)) {
        return JavaAnswer();
    }
    return answer;
}

void JNIManager::doVoidByMethodName(const char* methodName, const char* text) {
    // Only null selects the method without a parameter; an empty text still goes to the string
    // version.
    if (text) {
        call(methodName, kVoidStringSignature, text);
    } else {
        call(methodName, kVoidSignature, nullptr);
    }
}

bool JNIManager::getBoolByMethodName(const char* methodName) { return call(methodName, kBoolSignature, nullptr).boolValue; }

int JNIManager::getIntByMethodName(const char* methodName) { return call(methodName, kIntSignature, nullptr).intValue; }

std::string JNIManager::getStrByMethodName(const char* methodName) {
    return call(methodName, kStringSignature, nullptr).stringValue;
}

void JNIManager::setTransport(std::unique_ptr<JNITransport> replacement) {
    // Null brings back the in-process transport, so there is always one to call.
    transport() = replacement ? std::move(replacement) : std::make_unique<InProcessTransport>();
}

void JNIManager::registerHandler(const std::string& methodName, const std::string& signature, Handler handler) {
    handlers()[HandlerKey(methodName, signature)] = std::move(handler);
}

void JNIManager::unregisterHandler(const std::string& methodName, const std::string& signature) {
    handlers().erase(HandlerKey(methodName, signature));
}

bool JNIManager::hasHandler(const std::string& methodName, const std::string& signature) {
    return handlers().count(HandlerKey(methodName, signature)) > 0;
}

void JNIManager::clearHandlers() { handlers().clear(); }
