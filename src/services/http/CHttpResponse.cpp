/*
 * Hands out an autoreleased response, or null when memory runs out.
 */
#include "services/http/CHttpResponse.h"

#include <new>

CHttpResponse* CHttpResponse::response() {
    auto* response = new (std::nothrow) CHttpResponse();
    if (response != nullptr) {
        response->autorelease();
    }
    return response;
}
