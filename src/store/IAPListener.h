#pragma once

#include <map>
#include <string>

#include "store/Product.h"

// Where the store bridge reports what the Java part's store module answered. The bridge calls
// onSuccess, onFailure, onCanceled and the two product-request reports; the others are part of
// the interface for stores that initialise or restore.
class IAPListener {
public:
    virtual ~IAPListener() = default;

    virtual void onInitialized(bool success) = 0;
    virtual void onSuccess(const Product& product) = 0;
    virtual void onFailure(const Product& product, const std::string& message) = 0;
    virtual void onCanceled(const Product& product) = 0;
    virtual void onRestored(const Product& product) = 0;
    // Keyed and ordered by product id.
    virtual void onProductRequestSuccess(const std::map<std::string, Product>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool success, const std::string& message) = 0;
};
