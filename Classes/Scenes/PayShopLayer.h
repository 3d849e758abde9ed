#pragma once
#include "Scenes/GameBaseLayer.h"
#include "engine/base/RefVector.h"
#include "engine/ui/Widget.h"

class PayPackageItem;

// The shop of the store's packages: gold (type 0) or diamonds (type 1). A tile touched buys its
// package through the store once the store has told its price; the credit arrives later.
class PayShopLayer : public GameBaseLayer {
public:
    static PayShopLayer* create(int type);
    bool init(int type);
    void onEnter() override;

    int getPackageType() const { return _packageType; }
    const eng::RefVector<PayPackageItem>& getPayPackageItems() const { return _payPackageItems; }
    // Asks the store for the prices of the page's packages that have none yet.
    void checkNeedRequestPayDetail();
    void onPayPackageItemTouch(eng::Ref* sender, eng::ui::TouchEventType type);
    void onNotify(int code, eng::Ref* object) override;

protected:
    PayShopLayer();
    ~PayShopLayer() override;

    int _packageType = 0;
    eng::RefVector<PayPackageItem> _payPackageItems;
};
