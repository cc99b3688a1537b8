// The program's error classes. Every failure of a conversion is one of these; the application
// frame shows its message and carries on.
#pragma once

#include <exception>
#include <string>

namespace kalorix {

// Common base of every error the program raises; carries a German message in UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// The message of the EConvertError for `text`, which it quotes verbatim.
inline std::string invalidNumberMessage(const std::string& text) {
    return "'" + text + "' ist kein gültiger Gleitkommawert";
}

// Faults reported by the processor.
class EExternal : public Exception {
public:
    using Exception::Exception;
};

class EMathError : public EExternal {
public:
    using EExternal::EExternal;
};

// A value that does not fit into a double.
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Gleitkommaüberlauf") {}
};

} // namespace kalorix
