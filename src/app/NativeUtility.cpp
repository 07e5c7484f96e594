/*
 * Forwards static calls to the host through the bridge; the class name is read from the host's
 * settings on each call, so none is fixed here.
 */
#include "app/NativeUtility.h"

#include "engine/system/Bridge.h"
#include "engine/system/Host.h"

namespace zimo {

Value callActivity(std::string_view method, std::string_view signature) {
    return bridge::callStaticMethod(getHost().getSettings().activityClass, method, signature);
}

std::string NativeUtility::getUserCountryName() {
    const std::string& queries = getHost().getSettings().deviceQueryClass;
    return bridge::callStaticMethod(queries, "getUserCountryName", returns::text).asString();
}

} // namespace zimo
