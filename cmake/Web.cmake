# The web build (Emscripten): the same targets the desktop build finds as Debian packages, made
# from the libraries scripts/web-deps builds into one sysroot folder (WILDLANE_WEB_SYSROOT), plus
# the header-only libraries taken from the host's /usr/include through a folder of links (the
# whole of /usr/include cannot be on the path: its C library headers are not Emscripten's).
if(NOT WILDLANE_WEB_SYSROOT OR NOT EXISTS "${WILDLANE_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "WILDLANE_WEB_SYSROOT (\"${WILDLANE_WEB_SYSROOT}\") is not a finished library folder: build it with scripts/web")
endif()
set(WEB_ROOT "${WILDLANE_WEB_SYSROOT}")

set(WEB_HOST_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${WEB_HOST_INCLUDE}")
foreach(dir nlohmann glm fmt CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs the header-only libraries")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${WEB_HOST_INCLUDE}/${dir}" SYMBOLIC)
endforeach()

function(web_library target)
  cmake_parse_arguments(W "" "" "LIBS;INCLUDES;DEFINES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${W_LIBS})
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "${target}: ${lib} is missing from the web library folder")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES
    INTERFACE_LINK_LIBRARIES "${W_LIBS}"
    INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${W_INCLUDES}"
    INTERFACE_COMPILE_DEFINITIONS "${W_DEFINES}"
    INTERFACE_LINK_OPTIONS "${W_OPTIONS}")
endfunction()

web_library(SDL2::SDL2 LIBS "${WEB_ROOT}/lib/libSDL2.a" INCLUDES "${WEB_ROOT}/include/SDL2;${WEB_ROOT}/include")
web_library(SDL2_ttf::SDL2_ttf LIBS "${WEB_ROOT}/lib/libSDL2_ttf.a;${WEB_ROOT}/lib/libfreetype.a")
web_library(SQLite::SQLite3 LIBS "${WEB_ROOT}/lib/libsqlite3.a" INCLUDES "${WEB_ROOT}/include")
set(BULLET_INCLUDE_DIRS "${WEB_ROOT}/include/bullet")
set(BULLET_LIBRARIES "${WEB_ROOT}/lib/libBulletDynamics.a;${WEB_ROOT}/lib/libBulletCollision.a;${WEB_ROOT}/lib/libLinearMath.a")
web_library(nlohmann_json::nlohmann_json INCLUDES "${WEB_HOST_INCLUDE}")
web_library(glm::glm INCLUDES "${WEB_HOST_INCLUDE}")
web_library(fmt::fmt INCLUDES "${WEB_HOST_INCLUDE}" DEFINES FMT_HEADER_ONLY)
web_library(CLI11::CLI11 INCLUDES "${WEB_HOST_INCLUDE}")
# stb's implementations are compiled into the engine (engine/platform/StbWeb.cpp): Debian's
# compiled libstb is for the host.
web_library(PkgConfig::STB INCLUDES "${WEB_HOST_INCLUDE};${WEB_HOST_INCLUDE}/stb")
# WebGL 2 is OpenGL ES 3 with the GLES3 headers of Emscripten's own sysroot; there is no EGL,
# cpp-httplib (the browser's fetch does the network) or OpenSSL (our own MD5) on the web.
web_library(PkgConfig::GLES OPTIONS "-sMAX_WEBGL_VERSION=2;-sMIN_WEBGL_VERSION=2")
web_library(OpenGL::EGL)
web_library(PkgConfig::HTTPLIB)
web_library(OpenSSL::Crypto)

# Exceptions are part of the code's error handling: on in every file and at the link.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# libc++ 13 keeps coroutines in <experimental/coroutine>; engine/core/Coroutine.h bridges it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# A few files silence a GCC-only warning by name; clang would warn about the name itself.
add_compile_options(-Wno-unknown-warning-option)

# The page's files: wildlane.js and wildlane.wasm, the bundle wildlane.data (the assets and the
# cut-down font, preloaded before main), and our own index.html and icon, all in WILDLANE_WEB_OUT.
set(WILDLANE_WEB_OUT "${CMAKE_BINARY_DIR}/out" CACHE PATH "where the page's files go")
function(wildlane_web_app target)
  set(font "${CMAKE_BINARY_DIR}/wildlane-cjk.ttf")
  # The CJK font cut down to the characters of every text the game shows (plus ASCII); Debian's
  # python3 on purpose: python3-fonttools is installed for it, not for another python on the PATH.
  # A changed text (the string tables, or a name in the other data files) cuts the font again.
  file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*.json")
  add_custom_command(OUTPUT "${font}"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web/subset_font.py" --source "${CMAKE_SOURCE_DIR}"
            --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out "${font}"
    DEPENDS "${CMAKE_SOURCE_DIR}/tools/web/subset_font.py" ${font_texts}
    COMMENT "Cutting the CJK font down to the game's characters" VERBATIM)
  add_custom_target(wildlane_web_font DEPENDS "${font}")
  add_dependencies(${target} wildlane_web_font)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${WILDLANE_WEB_OUT}" SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sFETCH=1 -lidbfs.js -sFORCE_FILESYSTEM=1
    # The WebGL context enables no extension by itself (each one asked of the browser holds the
    # page's thread at start-up); the renderer enables the few it uses (GpuFrameTimer).
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','UTF8ToString','addRunDependency','removeRunDependency']"
    # SDL's web audio needs $autoResumeAudioContext and $dynCall (its port would add them); read
    # from a file, as no quoting carries a "$" through CMake, Ninja and the shell.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@/fonts/wildlane-cjk.ttf"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/web/settings.json@/web/settings.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${font}")
  set(page_files)
  foreach(file index.html manifest.webmanifest icon.png icon-512.png icon-maskable-512.png)
    add_custom_command(OUTPUT "${WILDLANE_WEB_OUT}/${file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/web/${file}" "${WILDLANE_WEB_OUT}/${file}"
      DEPENDS "${CMAKE_SOURCE_DIR}/web/${file}" VERBATIM)
    list(APPEND page_files "${WILDLANE_WEB_OUT}/${file}")
  endforeach()
  # The service worker (this build's files and their content hash) and the precompressed .br and
  # .gz of the big files, once the game is linked and the page's files are in place.
  set(finished "${WILDLANE_WEB_OUT}/sw.js")
  add_custom_command(OUTPUT "${finished}"
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/web/finish_page.py" "${WILDLANE_WEB_OUT}" "${CMAKE_SOURCE_DIR}/web/sw.js"
    DEPENDS ${target} ${page_files} "${CMAKE_SOURCE_DIR}/web/sw.js" "${CMAKE_SOURCE_DIR}/tools/web/finish_page.py"
    COMMENT "Service worker and precompressed files" VERBATIM)
  add_custom_target(wildlane_web_page ALL DEPENDS ${page_files} "${finished}")
  # The bundle is packed at the link: a changed asset or settings file must relink.
  file(GLOB_RECURSE bundle_inputs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${bundle_inputs} "${CMAKE_SOURCE_DIR}/web/settings.json"
               "${CMAKE_SOURCE_DIR}/web/library-funcs.json")
endfunction()
