# Builds the Debian package from the build tree and checks its dependencies and main files, and
# puts it through lintian where that is installed.
#   cmake -DCPACK=... -DDPKG_DEB=... -DBUILD_DIR=... -DWORK_DIR=... [-DLINTIAN=...] -P checkpackage.cmake

function(run into)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${out}${err}")
    endif()
    set(${into} "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run(unused "${CPACK}" -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK_DIR}")
file(GLOB packages "${WORK_DIR}/co2passport_*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one package in ${WORK_DIR}, found: ${packages}")
endif()

run(depends "${DPKG_DEB}" --field "${packages}" Depends)
# Found from the binary, and the two it loads at run time.
foreach(dependency libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6
                   libqt6printsupport6 qt6-qpa-plugins fonts-liberation2)
    if(NOT depends MATCHES "(^|, )${dependency}( |,|\n|$)")
        message(FATAL_ERROR "the package does not depend on ${dependency}: ${depends}")
    endif()
endforeach()
if(depends MATCHES "svgwidgets")
    message(FATAL_ERROR "the package depends on a library the program does not link: ${depends}")
endif()
run(maintainer "${DPKG_DEB}" --field "${packages}" Maintainer)
if(maintainer STREQUAL "" OR maintainer STREQUAL "\n")
    message(FATAL_ERROR "the package names no maintainer")
endif()

run(contents "${DPKG_DEB}" --contents "${packages}")
foreach(file usr/bin/co2passport usr/share/applications/ru.co2passport.co2passport.desktop
             usr/share/metainfo/ru.co2passport.co2passport.metainfo.xml
             usr/share/mime/packages/co2passport.xml
             usr/share/icons/hicolor/scalable/apps/co2passport.svg
             usr/share/icons/hicolor/48x48/apps/co2passport.png
             usr/share/doc/co2passport/copyright usr/share/doc/co2passport/changelog.gz
             usr/share/man/man1/co2passport.1.gz)
    string(FIND "${contents}" "./${file}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the package lacks /${file}:\n${contents}")
    endif()
endforeach()

if(LINTIAN)
    execute_process(COMMAND "${LINTIAN}" --fail-on error,warning "${packages}"
        RESULT_VARIABLE result OUTPUT_VARIABLE tags ERROR_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lintian finds errors or warnings:\n${tags}")
    endif()
endif()
