velmora_add_test(NAME rt_automation_test LABEL unit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DriverTest.cpp
  LIBS velmora_rt PkgConfig::HTTPLIB)
# Runs the velmora executable itself on scripts.
velmora_add_test(NAME rt_demo_script_test LABEL e2e
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DemoScriptTest.cpp
  LIBS velmora_rt)
add_dependencies(rt_demo_script_test velmora)
