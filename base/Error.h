// The base of every error the programs raise: the message text, owned by the
// error. The standard library's error classes keep theirs in a reference-
// counted string of their own, which brings a second string implementation
// into every program; this one uses the string the programs already carry.
#pragma once

#include <exception>
#include <string>

class EError : public std::exception {
public:
    explicit EError(std::string message) : Message(std::move(message)) {}

    const char* what() const noexcept override;

private:
    std::string Message;
};
