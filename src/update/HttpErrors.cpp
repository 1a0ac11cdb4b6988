/*
 * Defines the fixed strings that name download errors, error types and result keys. They are
 * ordinary namespace-scope objects built at program start, so the initialiser of a static object
 * in another source file cannot count on them being ready.
 */
#include "update/HttpErrors.h"

namespace QVGame {

const std::string HttpErrors::ABORTED_BY_USER = "aborted_by_user";
const std::string HttpErrors::DISK_NOT_ENOUGH = "disk_not_enough";
const std::string HttpErrors::NETWORK_UNAVAILABLE = "network_unavailable";
const std::string HttpErrors::MD5_NOT_MATCH = "md5_not_match";
const std::string HttpErrors::TIMEOUT = "timeout";
const std::string HttpErrors::ErrorTypeKey = "errorType";
const std::string HttpErrors::ErrorKey = "error";
const std::string HttpErrors::TYPE_CANCEL = "Cancel";
const std::string HttpErrors::TYPE_NETWORK = "Network";
const std::string HttpErrors::TYPE_WEB = "Web";
const std::string HttpErrors::TYPE_HTTP = "Http";
const std::string HttpErrors::TYPE_CHECKMD5 = "CheckMd5";
const std::string HttpErrors::TYPE_UNKNOWN = "Unknown";

}  // namespace QVGame
