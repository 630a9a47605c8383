#pragma once

#include <string>

#include "engine/base/Ref.h"

// The answer of an in-memory request: status, content type and the body as received.
// The worker appends to the body while the transfer runs; the main thread reads it only
// once the transfer has been delivered.
class CHttpResponse : public engine::Ref {
public:
    static CHttpResponse* response();

    std::string* getOutputData() { return &m_outputData; }
    const std::string* getOutputData() const { return &m_outputData; }
    int getResponseCode() const { return m_responseCode; }
    void setResponseCode(int code) { m_responseCode = code; }
    const std::string& getContentType() const { return m_contentType; }
    void setContentType(const std::string& contentType) { m_contentType = contentType; }
    bool isSuccess() const { return m_responseCode >= 200 && m_responseCode <= 299; }

protected:
    CHttpResponse() = default;
    ~CHttpResponse() override = default;

private:
    int m_responseCode = 0;
    std::string m_contentType;
    std::string m_outputData;
};
