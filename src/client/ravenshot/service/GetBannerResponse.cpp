/*
 * Looks at the banner's links only when the reply marks it active.
 */
#include "client/ravenshot/service/GetBannerResponse.h"

void GetBannerResponse::HandleData(const nlohmann::json& json) {
    if (ReadInt(json, "isActive") == 1) {
        (void)ReadText(json, "bannerLink");
        (void)ReadText(json, "refLink");
    }
}
