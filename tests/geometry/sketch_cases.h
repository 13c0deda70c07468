#pragma once
// One working geometry for every component class and crack case that the
// sketch draws apart (the edge crack with each edge support and method, the
// corner crack in both planes, each cylinder case of both sides, both
// specimens), for screenshots and benchmarks.
#include "model/geometry.h"

namespace zemlo::geometry::testing {

struct SketchCase {
    const char *name;
    model::DisplayGeometry geometry; // weld, class, side, cylinder case, crack case, corner plane, support, specimen
};

inline constexpr SketchCase sketchCases[] = {
    {"plate_semi_elliptical", {2, 1, 1, 1, 1, 1, 0, 1, 1}},
    {"plate_edge_free", {2, 1, 1, 1, 2, 1, 0, 1, 0}},
    {"plate_edge_front", {2, 1, 1, 1, 2, 1, 1, 1, 0}},
    {"plate_edge_back", {2, 1, 1, 1, 2, 1, 2, 1, 0}},
    {"plate_edge_ktable", {2, 1, 1, 1, 2, 2, 1, 1, 0}},
    {"plate_central", {2, 1, 1, 1, 3, 1, 0, 1, 0}},
    {"plate_double_edge", {2, 1, 1, 1, 4, 1, 0, 1, 0}},
    {"plate_corner_out_of_plane", {2, 1, 1, 1, 5, 1, 0, 1, 1}},
    {"plate_corner_in_plane", {2, 1, 1, 1, 5, 2, 0, 1, 1}},
    {"welded_joint_butt_weld", {2, 2, 1, 1, 1, 1, 0, 1, 1}},
    {"welded_joint_butt_weld_edge", {2, 2, 1, 1, 2, 1, 0, 1, 0}},
    {"welded_joint_cover_plate", {3, 2, 1, 1, 1, 1, 0, 1, 1}},
    {"welded_joint_cover_plate_edge", {3, 2, 1, 1, 2, 1, 0, 1, 0}},
    {"welded_joint_stiffener", {4, 2, 1, 1, 1, 1, 0, 1, 1}},
    {"welded_joint_stiffener_edge", {4, 2, 1, 1, 2, 1, 0, 1, 0}},
    {"welded_joint_gusset", {5, 2, 1, 1, 1, 1, 0, 1, 1}},
    {"welded_joint_gusset_edge", {5, 2, 1, 1, 2, 1, 0, 1, 0}},
    {"welded_joint_cruciform", {6, 2, 1, 1, 2, 1, 0, 1, 0}},
    {"embedded", {2, 5, 1, 1, 6, 1, 0, 1, 1}},
    {"cylinder_internal_axial", {2, 3, 1, 1, 1, 1, 0, 1, 1}},
    {"cylinder_internal_double_axial", {2, 3, 1, 2, 1, 1, 0, 1, 0}},
    {"cylinder_internal_circ_semi_elliptical", {2, 3, 1, 3, 1, 1, 0, 1, 1}},
    {"cylinder_internal_circumferential", {2, 3, 1, 4, 1, 1, 0, 1, 0}},
    {"cylinder_external_axial", {2, 3, 2, 1, 1, 1, 0, 1, 1}},
    {"cylinder_external_axial_through", {2, 3, 2, 2, 1, 1, 0, 1, 0}},
    {"cylinder_external_circ_semi_elliptical", {2, 3, 2, 3, 1, 1, 0, 1, 1}},
    {"cylinder_external_circumferential", {2, 3, 2, 4, 1, 1, 0, 1, 1}},
    {"specimen_compact", {2, 4, 1, 1, 1, 1, 0, 1, 0}},
    {"specimen_round", {2, 4, 1, 1, 1, 1, 0, 2, 0}},
};
inline constexpr int sketchCaseCount = static_cast<int>(sizeof sketchCases / sizeof sketchCases[0]);

} // namespace zemlo::geometry::testing
