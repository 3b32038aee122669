# Which Bullet libraries the game links: the static ones scripts/build-bullet makes from Debian's
# source of the installed libbullet-dev (-O3, link-time data) when they are in its cache, else
# Debian's shared libraries found by find_package(Bullet). Both give byte-identical races; the
# static ones are faster. The headers are Debian's either way (the same version's).
# WILDLANE_BULLET_DIR names another folder; WILDLANE_BULLET_STATIC=OFF keeps the shared ones.
option(WILDLANE_BULLET_STATIC "Link the static Bullet of scripts/build-bullet when it is there" ON)
if(WILDLANE_BULLET_STATIC AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WILDLANE_ASAN)
  if(NOT WILDLANE_BULLET_DIR)
    # The script knows where it keeps them (the installed version, the cache, the recipe's tag).
    execute_process(COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/build-bullet" --where
                    OUTPUT_VARIABLE _bullet_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                    RESULT_VARIABLE _bullet_query)
    if(_bullet_query EQUAL 0)
      set(WILDLANE_BULLET_DIR "${_bullet_dir}")
    endif()
  endif()
  if(WILDLANE_BULLET_DIR AND EXISTS "${WILDLANE_BULLET_DIR}/.complete")
    set(BULLET_LIBRARIES "${WILDLANE_BULLET_DIR}/libBulletDynamics.a;${WILDLANE_BULLET_DIR}/libBulletCollision.a;${WILDLANE_BULLET_DIR}/libLinearMath.a")
    message(STATUS "Bullet: static libraries of ${WILDLANE_BULLET_DIR}")
  else()
    message(STATUS "Bullet: Debian's shared libraries (scripts/build-bullet makes the faster static ones)")
  endif()
endif()
