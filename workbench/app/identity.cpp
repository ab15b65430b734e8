#include "workbench/app/identity.hpp"

#include "platform/storage/folders.hpp"

namespace vumo::studio {

const std::string_view studio_version = VUMO_VERSION;

std::filesystem::path local_data_folder() {
    return platform::data_folder() / "vumo-studio";
}

std::filesystem::path log_folder() {
    return local_data_folder() / "logs";
}

} // namespace vumo::studio
