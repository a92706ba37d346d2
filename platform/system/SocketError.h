// The message of a network failure: "Socket Error # code", CR LF, and the description
// of the code (empty for codes without one). No Windows header here.
#pragma once

#include "platform/Text.h"

Text socketErrorDescription(int code);
Text socketErrorMessage(int code);

class SocketError : public Error {
public:
    explicit SocketError(int code) : Error(socketErrorMessage(code)) {}
};
