set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Designated initialisers leave out fields on purpose, and copying a small vector costs nothing.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-range-loop-construct)

# A run must repeat bit for bit, and states are compared by the address of their function.
add_compile_options(-ffp-contract=off $<$<CXX_COMPILER_ID:GNU>:-fno-ipa-icf>)
add_compile_definitions(GLM_FORCE_CTOR_INIT)

# Guessing the target of a virtual call makes GCC warn of overruns in calls that cannot happen.
add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fno-devirtualize-speculatively>)

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold -Wl,--icf=none)
endif()

# These settings let precompiled headers be cached, and let several checkouts share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()
