# cmake -DREADME=<README.md> -DVERSION=<x.y.z> -P check-readme-version.cmake
# Fails unless README's download lines name this version's zip and sources zip, and no other
# version's.
file(READ ${README} text)
foreach(zip Zelvotap-${VERSION}.zip Zelvotap-${VERSION}-src.zip)
  string(FIND "${text}" "${zip}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${README} does not name ${zip} in its download lines")
  endif()
endforeach()
string(REGEX MATCHALL "Zelvotap-[0-9]+\\.[0-9]+\\.[0-9]+" names "${text}")
foreach(name ${names})
  if(NOT name STREQUAL "Zelvotap-${VERSION}")
    message(FATAL_ERROR "${README} names ${name}, but the version is ${VERSION}")
  endif()
endforeach()
