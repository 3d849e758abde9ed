#pragma once
#include "Scenes/GameBaseLayout.h"

class PayPackageConfig;

// One tile of the pay shop: the package's picture, the amount it gives (base and bonus), the bonus
// share and the store's price.
class PayPackageItem : public GameBaseLayout {
public:
    ENG_CREATE_FUNC(PayPackageItem)
    bool init() override;

    void setPayPackageConfig(PayPackageConfig* config);
    PayPackageConfig* getPayPackageConfig() const { return _payPackageConfig; }
    void refreshPriceLabel();

protected:
    PayPackageItem() = default;
    ~PayPackageItem() override;

    PayPackageConfig* _payPackageConfig = nullptr;  // retained
};
