// Builds the precompiled GoogleTest header the test programs share; the
// program itself is only gtest_main with no tests.
