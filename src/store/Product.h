#pragma once

#include <string>

// One product of the platform store as the Java part describes it; copied freely.
struct Product {
    std::string m_productIdentifier;  // the platform's product id
    std::string m_title;
    std::string m_description;
    float m_price = 0.0f;
    std::string m_priceString;  // formatted by the store for the player's locale
    std::string m_currencyCode;
    std::string m_currencySymbol;
};
