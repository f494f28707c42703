# The picture README shows is what the build draws: scripts/make-picture --check makes it anew
# with readme_picture (tests/programs) and compares the pixels (under Wine 8 only; skipped elsewhere).
zt_add_test(readme_picture_test RUNS readme_picture DESK WRAPPER scripts/make-picture --check
            LABELS e2e TIMEOUT 120 SKIP_RETURN_CODE 77)
