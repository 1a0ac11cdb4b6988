/*
 * Drops a request's callback and leaves its other options as they are.
 */
#include "update/HttpRequestParameters.h"

namespace QVGame {

void HttpRequestParameters::Clear() {
    callback = nullptr;
}

}  // namespace QVGame
