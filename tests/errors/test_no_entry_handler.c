/* A shared library registered as the error handler that exports no entry point. */
int movarix_test_not_a_handler(void) { return 42; }
