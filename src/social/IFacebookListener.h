#pragma once

struct sFBLoginData;
struct sFBErrorData;
struct sFBAppInviteResult;

// A listener of the Facebook handler: login answers, logouts and invite answers. Of each pair of
// pointers exactly one is non-null (the data on success, the error on failure); both are valid
// only during the call.
class IFacebookListener {
public:
    virtual ~IFacebookListener() = default;
    virtual void onFacebookLogin(const sFBLoginData* loginData, const sFBErrorData* errorData) = 0;
    virtual void onFacebookLogout() = 0;
    virtual void onFacebookAppInvite(const sFBAppInviteResult* result, const sFBErrorData* errorData) = 0;
};
