# What the build makes for the catalogue, into the common room: a header per catalogue table from
# catalogue.txt, and a source holding the embedded pictures as the content builder draws them.
# Everything made lives in the build folder.

set(catalogue_dir ${CMAKE_CURRENT_LIST_DIR})
set(catalogue_out ${CMAKE_BINARY_DIR}/generated/common/assets/catalogue)
set(catalogue_tables Atlases Buttons Images Labels Movies VFXs XMLs)
list(TRANSFORM catalogue_tables PREPEND ${catalogue_out}/ OUTPUT_VARIABLE catalogue_headers)
list(TRANSFORM catalogue_headers APPEND .h)

add_custom_command(OUTPUT ${catalogue_headers}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogue_out}
  COMMAND ${CMAKE_COMMAND} -DLIST=${catalogue_dir}/catalogue.txt -DOUT_DIR=${catalogue_out}
    -P ${catalogue_dir}/GenerateCatalogue.cmake
  DEPENDS ${catalogue_dir}/catalogue.txt ${catalogue_dir}/GenerateCatalogue.cmake
  COMMENT "Writing the catalogue tables")

# The pictures marked "embed" in the content's manifest, drawn by the content builder alone.
set(content_dir ${PROJECT_SOURCE_DIR}/content)
set(embeds_work ${CMAKE_BINARY_DIR}/embedded-pictures)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${content_dir}/pack.json)
file(READ ${content_dir}/pack.json content_manifest)
string(JSON image_count ERROR_VARIABLE no_images LENGTH "${content_manifest}" images)
set(embedded_sources)
if(NOT no_images AND image_count GREATER 0)
  math(EXPR last_image "${image_count} - 1")
  foreach(index RANGE ${last_image})
    string(JSON embed ERROR_VARIABLE no_embed GET "${content_manifest}" images ${index} embed)
    if(NOT no_embed AND embed)
      string(JSON source GET "${content_manifest}" images ${index} source)
      list(APPEND embedded_sources ${content_dir}/${source})
    endif()
  endforeach()
endif()

add_custom_command(OUTPUT ${catalogue_out}/EmbeddedPictures.cpp
  COMMAND ${CMAKE_COMMAND} -E make_directory ${catalogue_out}
  COMMAND ${CMAKE_COMMAND} -DSTEP=manifest -DCONTENT=${content_dir} -DWORK=${embeds_work}
    -P ${catalogue_dir}/EmbedPictures.cmake
  COMMAND $<TARGET_FILE:pack> --content ${embeds_work}/content --out ${embeds_work}/out
    --cache ${embeds_work}/cache
  COMMAND ${CMAKE_COMMAND} -DSTEP=source -DPICTURES=${embeds_work}/out/embeds
    -DOUT=${catalogue_out}/EmbeddedPictures.cpp -P ${catalogue_dir}/EmbedPictures.cmake
  DEPENDS pack ${content_dir}/pack.json ${embedded_sources} ${catalogue_dir}/EmbedPictures.cmake
  COMMENT "Drawing the embedded pictures")

target_sources(common PRIVATE ${catalogue_headers} ${catalogue_out}/EmbeddedPictures.cpp)
target_include_directories(common PUBLIC ${CMAKE_BINARY_DIR}/generated)
