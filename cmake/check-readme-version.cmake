# cmake -DREADME=<README.md> -DVERSION=<x.y.z> -P check-readme-version.cmake
# Fails unless README's download lines name this version's zip, and no other version's.
file(READ ${README} text)
string(FIND "${text}" "Zelvotap-${VERSION}.zip" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${README} does not name Zelvotap-${VERSION}.zip in its download lines")
endif()
string(REGEX MATCHALL "Zelvotap-[0-9]+\\.[0-9]+\\.[0-9]+" names "${text}")
foreach(name ${names})
  if(NOT name STREQUAL "Zelvotap-${VERSION}")
    message(FATAL_ERROR "${README} names ${name}, but the version is ${VERSION}")
  endif()
endforeach()
