#pragma once
// The error object HttpClient's callbacks get as data: {"code":-1,"message":"..."}, the message
// escaped for JSON. Several messages stand one a line.
#include <string>
#include <vector>

namespace QVGame::HttpClientJson {

std::string ErrorObject(const std::string& message);
std::string ErrorObject(const std::vector<std::string>& messages);

}  // namespace QVGame::HttpClientJson
