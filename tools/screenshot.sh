#!/usr/bin/env bash
# Takes screenshots of the main window and the second window after start-up
# and of the geometry sketch of every case (into folder/geometry, with a PDF page),
# on Qt's offscreen platform, into the folder given (default: screenshots/).
#   tools/screenshot.sh [folder]
# Needs a release build (./zemlo.sh test or the quick build of the README).
#   tools/screenshot.sh --guide
# writes the pictures of the user's guide (help/images/) again: the main window
# after the plate sample's run and its a-N diagram, on a real X server (Xvfb)
# at 1280 x 1024. Run it after a change to a window the guide shows.
set -euo pipefail
cd "$(dirname "$0")/.."
guide() { # guide <folder>: the guide's pictures on Xvfb
    ZEMLO_SCREENSHOT_DIR="$(cd "$1" && pwd)" tests/screens/run_on_xvfb.sh 1280x1024 \
        build/release/bin/test_screens --gtest_filter='RealScreen.FirstRunOfTheGuide'
}
if [ "${1:-}" = "--guide" ]; then
    guide help/images
    echo "Written: help/images/first_run_main.png help/images/first_run_an_diagram.png"
    exit 0
fi
out=${1:-screenshots}
mkdir -p "$out"
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_ui --gtest_filter='Screenshot.*'
# The Analysis Options frame after start-up and the main window after a new
# user's walk through it to Check/Change Input Data; the main window paused
# in a run and the MCS Options frame.
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_problem_gui --gtest_filter='AnalysisWindow.ANewUsersWalk*'
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_run_gui --gtest_filter='*Screenshot*'
# The Data Services frame of each kind; a Print Screen page as PDF and as bitmap.
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_commands_gui --gtest_filter='DataServicesWindow.EachMenuItemOpensItsKind:PrintWindowTest.PrintScreenTo*'
# The geometry frame with each component class chosen.
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_geometry_gui --gtest_filter='GeometryFrameWindow.Screenshot*'
# A history batch selected from the sample database; the spectrum sample job
# opened and calculated.
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_ui --gtest_filter='LoadingWindow.BrowseShowAndSelect*'
ZEMLO_SCREENSHOT_DIR="$(cd "$out" && pwd)" QT_QPA_PLATFORM=offscreen \
    build/release/bin/test_samples_gui --gtest_filter='SampleJobWindow.SpectrumJob*'
# The guide's pictures, on Xvfb where it is installed.
if command -v Xvfb >/dev/null 2>&1; then
    guide "$out"
fi
echo "Written: $out/first_run_main.png $out/first_run_an_diagram.png $out/form_main.png $out/form_show.png $out/analysis_options.png $out/after_walk.png $out/geometry/" \
    "$out/form_main_paused.png $out/frm_mcs_opt.png" \
    "$out/data_services_*.png $out/print_screen.pdf $out/print_screen.bmp $out/geometry_frame_*.png" \
    "$out/pane_history.png $out/pane_spectrum.png $out/loading_browser.png" \
    "$out/pane_distribution.png $out/distribution_page.pdf $out/distribution_page.png" \
    "$out/loading_selected.png $out/spectrum_job_result.png"
