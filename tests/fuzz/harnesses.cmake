# The harness names of harness_fixture.cpp (also the corpus folders), on one line.
set(ZEMLO_FUZZ_HARNESSES job job_roundtrip settings materialdb materialdb_roundtrip loadingdb history table table_roundtrip anfile sifcrack mcsresults mcs_page sif_diagram listinput jobitem)
