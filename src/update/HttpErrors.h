#pragma once
// The vocabulary of downloads: error texts, error types and the keys of a result dictionary.
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class QV_NOSLOT HttpErrors {
public:
    static const std::string ABORTED_BY_USER;
    static const std::string DISK_NOT_ENOUGH;
    static const std::string NETWORK_UNAVAILABLE;
    static const std::string MD5_NOT_MATCH;
    static const std::string TIMEOUT;
    static const std::string ErrorTypeKey;
    static const std::string ErrorKey;
    static const std::string TYPE_CANCEL;
    static const std::string TYPE_NETWORK;
    static const std::string TYPE_WEB;
    static const std::string TYPE_HTTP;
    static const std::string TYPE_CHECKMD5;
    static const std::string TYPE_UNKNOWN;
};

}  // namespace QVGame
