#pragma once

struct sFBLoginData;
struct sFBErrorData;
struct sFBAppInviteResult;

// A listener of the Facebook handler: login results, logouts and app-invite results.
class IFacebookListener {
public:
    virtual ~IFacebookListener() = default;
    virtual void onFacebookLogin(const sFBLoginData* loginData, const sFBErrorData* errorData) = 0;
    virtual void onFacebookLogout() = 0;
    virtual void onFacebookAppInvite(const sFBAppInviteResult* result, const sFBErrorData* errorData) = 0;
};
