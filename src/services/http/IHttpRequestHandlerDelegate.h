#pragma once

#include "services/http/IHttpTransferDelegate.h"

class CHttpRequestHandler;

// Told on the main thread how an in-memory request ended. A completed transfer always
// reaches onFinishReceiveResponse, whatever its HTTP status: test the response's isSuccess().
class IHttpRequestHandlerDelegate : public IHttpTransferDelegate {
public:
    ~IHttpRequestHandlerDelegate() override = default;
    virtual void onFinishReceiveResponse(CHttpRequestHandler* handler) = 0;
    virtual void onFailResponse(CHttpRequestHandler* handler) = 0;
};
