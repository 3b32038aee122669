# Which Bullet libraries the game links: the static ones scripts/build-bullet makes from Debian's
# source of the installed libbullet-dev (-O3, link-time data) when they are in its cache, else
# Debian's shared libraries found by find_package(Bullet). Both give byte-identical races; the
# static ones are faster. The headers are Debian's either way (the same version's).
# WILDLANE_BULLET_DIR names another folder; WILDLANE_BULLET_STATIC=OFF keeps the shared ones.
option(WILDLANE_BULLET_STATIC "Link the static Bullet of scripts/build-bullet when it is there" ON)
if(WILDLANE_BULLET_STATIC AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WILDLANE_ASAN)
  if(NOT WILDLANE_BULLET_DIR)
    execute_process(COMMAND dpkg-query -W -f=\${Version} libbullet-dev
                    OUTPUT_VARIABLE _bullet_version ERROR_QUIET RESULT_VARIABLE _bullet_query)
    string(REPLACE ":" "_" _bullet_version "${_bullet_version}")
    if(DEFINED ENV{WILDLANE_DEPS_CACHE})
      set(_deps_cache "$ENV{WILDLANE_DEPS_CACHE}")
    elseif(DEFINED ENV{XDG_CACHE_HOME})
      set(_deps_cache "$ENV{XDG_CACHE_HOME}/wildlane-deps")
    else()
      set(_deps_cache "$ENV{HOME}/.cache/wildlane-deps")
    endif()
    if(_bullet_query EQUAL 0)
      set(WILDLANE_BULLET_DIR "${_deps_cache}/bullet-${_bullet_version}-r1")
    endif()
  endif()
  if(WILDLANE_BULLET_DIR AND EXISTS "${WILDLANE_BULLET_DIR}/.complete")
    set(BULLET_LIBRARIES "${WILDLANE_BULLET_DIR}/libBulletDynamics.a;${WILDLANE_BULLET_DIR}/libBulletCollision.a;${WILDLANE_BULLET_DIR}/libLinearMath.a")
    message(STATUS "Bullet: static libraries of ${WILDLANE_BULLET_DIR}")
  else()
    message(STATUS "Bullet: Debian's shared libraries (scripts/build-bullet makes the faster static ones)")
  endif()
endif()
