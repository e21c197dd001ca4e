# Writes the site's service worker: the build's hash and the list of the
# site's files in front of the worker's code, so that the worker changes
# whenever any file of the site does. Run after every other file is in place:
#   cmake -DSITE=build-web/site -DWORKER=web/offline/service-worker.js -P write-worker.cmake
set(OUT ${SITE}/service-worker.js)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service-worker.js)
list(SORT files)
set(sums "")
set(listed "  './',\n")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
  string(APPEND listed "  './${file}',\n")
endforeach()
string(SHA256 build "${sums}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${WORKER} code)
set(worker "const BUILD = '${build}';\nconst FILES = [\n${listed}];\n\n${code}")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
# Written only when it changes, so a browser sees a new worker only for a new build.
if(NOT old STREQUAL worker)
  file(WRITE ${OUT} "${worker}")
endif()
