# The libraries as another project sees them: TavixGUI::<name> targets, in this build (aliases and
# TavixGUIConfig.cmake in the build folder) and after `cmake --install`.
set(tavixgui_package_targets tavixunit tavixunit_headless qim tavixgui)
set(TAVIXGUI_WITH_SDL OFF)
if(TARGET tavixunit_sdl)
  list(APPEND tavixgui_package_targets tavixunit_sdl)
  set(TAVIXGUI_WITH_SDL ON)
endif()
set_target_properties(tavixunit_headless PROPERTIES EXPORT_NAME headless)
if(TAVIXGUI_WITH_SDL)
  set_target_properties(tavixunit_sdl PROPERTIES EXPORT_NAME sdl)
endif()
foreach(target IN LISTS tavixgui_package_targets)
  get_target_property(name ${target} EXPORT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  add_library(TavixGUI::${name} ALIAS ${target})
endforeach()

export(TARGETS ${tavixgui_package_targets} NAMESPACE TavixGUI:: FILE ${CMAKE_BINARY_DIR}/TavixGUITargets.cmake)
configure_file(${PROJECT_SOURCE_DIR}/cmake/TavixGUIConfig.cmake.in ${CMAKE_BINARY_DIR}/TavixGUIConfig.cmake @ONLY)

# ---- Installed for development (cmake --install . --component development) -------------------
# lib/libtavixunit.a, libqim.a, libtavixgui.a: the libraries; lib/libtavixunit_headless.a and
# libtavixunit_sdl.a: the backends as archives for pkg-config users (linked whole); the backends'
# object files for the CMake package; include/tavixgui/: the public headers (the platform's test
# seam, testing.h and backend.h, among them: the headless backend is how programs draw without a
# screen); lib/cmake/TavixGUI/ and lib/pkgconfig/.
if(VELMORA_FUZZ)
  return()
endif()
set(tavixgui_package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/TavixGUI)
install(TARGETS ${tavixgui_package_targets} EXPORT TavixGUITargets COMPONENT development
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/tavixgui)
install(EXPORT TavixGUITargets NAMESPACE TavixGUI:: DESTINATION ${tavixgui_package_folder} COMPONENT development)
install(FILES ${CMAKE_BINARY_DIR}/TavixGUIConfig.cmake DESTINATION ${tavixgui_package_folder} COMPONENT development)
foreach(part platform picture gui)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/src/${part} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/tavixgui
          COMPONENT development FILES_MATCHING PATTERN "*.h"
          PATTERN "internal.h" EXCLUDE PATTERN "*_internal.h" EXCLUDE PATTERN "gui_state.h" EXCLUDE)
endforeach()

set(pkgconfig_backends "")
foreach(backend headless sdl)
  if(TARGET tavixunit_${backend})
    add_library(tavixunit_${backend}_archive STATIC $<TARGET_OBJECTS:tavixunit_${backend}>)
    set_target_properties(tavixunit_${backend}_archive PROPERTIES OUTPUT_NAME tavixunit_${backend})
    install(TARGETS tavixunit_${backend}_archive ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
    list(APPEND pkgconfig_backends ${backend})
  endif()
endforeach()
file(RELATIVE_PATH pc_to_prefix ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
set(pc_requires_headless "")
set(pc_requires_sdl "sdl2 libpng x11 xext xfixes")
foreach(name tavixunit qim tavixgui ${pkgconfig_backends})
  if(name STREQUAL "headless" OR name STREQUAL "sdl")
    set(pc_name tavixunit-${name})
    set(pc_description "tavixunit's ${name} backend (link it once, beside the top library)")
    set(pc_requires "tavixunit ${pc_requires_${name}}")
    set(pc_libs "-Wl,--whole-archive -ltavixunit_${name} -Wl,--no-whole-archive")
  elseif(name STREQUAL "tavixunit")
    set(pc_name tavixunit)
    set(pc_description "tavixunit, the platform layer (windows, drawing, text, input, sound, files)")
    set(pc_requires "freetype2 fontconfig")
    set(pc_libs "-ltavixunit")
  elseif(name STREQUAL "qim")
    set(pc_name qim)
    set(pc_description "QIM, the picture store")
    set(pc_requires "tavixunit libturbojpeg")
    set(pc_libs "-lqim")
  else()
    set(pc_name tavixgui)
    set(pc_description "TavixGUI, the skinnable widget library")
    set(pc_requires "qim")
    set(pc_libs "-ltavixgui")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/tavixgui.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/${pc_name}.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/${pc_name}.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
          COMPONENT development)
endforeach()
