# Read by CTest after the discovered tests: the tests that load the whole
# machine (thousands of connections) never run beside a window journey,
# whose program start would otherwise time out.
set_tests_properties(Hardening.AFreshClientIsAnsweredUnderManyHalfOpenConnections
                     pg.Hardening.AFreshClientIsAnsweredUnderManyHalfOpenConnections
                     PROPERTIES RESOURCE_LOCK e2e_display)
