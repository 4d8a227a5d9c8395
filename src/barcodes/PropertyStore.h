// The host's store of a control's values by key, as a form keeps the values
// of the controls placed on it; keys are compared without regard to case.
#pragma once

#include "runtime/TextCase.h"
#include "runtime/Variant.h"

#include <map>
#include <string>
#include <vector>

namespace barcodes {

class PropertyStore {
public:
    virtual ~PropertyStore() = default;
    // The value under the key, or the default when there is none.
    virtual runtime::Variant ReadProperty(const std::string& key, const runtime::Variant& defaultValue) const = 0;
    virtual void WriteProperty(const std::string& key, const runtime::Variant& value) = 0;
};

class MemoryPropertyStore : public PropertyStore {
public:
    runtime::Variant ReadProperty(const std::string& key, const runtime::Variant& defaultValue) const override {
        const auto found = values_.find(runtime::foldCase(key));
        return found == values_.end() ? defaultValue : found->second;
    }
    void WriteProperty(const std::string& key, const runtime::Variant& value) override {
        const std::string folded = runtime::foldCase(key);
        if (values_.find(folded) == values_.end()) order_.push_back(key);
        values_[folded] = value;
    }
    // The keys in the order they were first written.
    const std::vector<std::string>& keys() const { return order_; }

private:
    std::map<std::string, runtime::Variant> values_;
    std::vector<std::string> order_;
};

}  // namespace barcodes
