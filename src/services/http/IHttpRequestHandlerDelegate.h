#pragma once

class CHttpRequestHandler;

// Told on the main thread how an in-memory request ended. A completed transfer always
// reaches onFinishReceiveResponse, whatever its HTTP status: test the response's isSuccess().
class IHttpRequestHandlerDelegate {
public:
    virtual ~IHttpRequestHandlerDelegate() = default;
    virtual void onFinishReceiveResponse(CHttpRequestHandler* handler) = 0;
    virtual void onFailResponse(CHttpRequestHandler* handler) = 0;
};
