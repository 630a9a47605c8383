#pragma once

#include <string>

// The logged-in user as the Java part reported it; each field is empty when it was not reported.
// The player counts as logged in exactly while the access token is non-empty.
struct sFBLoginData {
    std::string userId;
    std::string userName;
    std::string firstName;
    std::string lastName;
    std::string email;
    std::string accessToken;
};
