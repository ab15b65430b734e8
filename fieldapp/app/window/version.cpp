#include "fieldapp/app/window/version.hpp"

namespace vumo::field {

QString applicationVersion() {
    return VUMO_VERSION;
}

} // namespace vumo::field
