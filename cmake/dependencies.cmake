# Libraries that several folders use. A library that only one folder needs is found there.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED CONFIG)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(pugixml REQUIRED)
find_package(CLI11 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Test)
pkg_check_modules(re2 REQUIRED IMPORTED_TARGET re2)

# Asio and Beast, with their non-template code compiled once instead of in every file that includes them. Each thread
# keeps up to 16 freed blocks of each kind for reuse, rather than Asio's 2: a read over the network runs through about a
# dozen nested coroutines, whose frames would otherwise go back to the allocator with every read.
add_library(vumo_asio STATIC EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/asio.cpp)
target_compile_definitions(vumo_asio PUBLIC BOOST_ASIO_SEPARATE_COMPILATION BOOST_BEAST_SEPARATE_COMPILATION
                                            BOOST_ASIO_RECYCLING_ALLOCATOR_CACHE_SIZE=16
                                            BOOST_ASIO_NO_DEPRECATED)
target_link_libraries(vumo_asio PUBLIC Boost::headers Threads::Threads)
