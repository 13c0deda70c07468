/*
 * Prepares a program state for one geometry, draws it and hands back the recorded operations. A
 * test picks the geometry with a setter, may then adjust the state or the view, and calls draw
 * last. Each draw gets a new surface, but state and view carry over, so changes from one draw are
 * still there in the next.
 */
#pragma once
// One geometry sketch drawn on a recording surface with a recording view.
#include "geometry/sketch.h"
#include "sketch_recorder.h"

#include <memory>

namespace zemlo::geometry::testing {

struct Sketch {
    model::ProgramState st;
    RecordingSketchView view;
    std::unique_ptr<platform::RecordingSurface> surface;

    Sketch()
    {
        st.layoutScale = {1.0f, 1.0f, 1.0f};
        st.colours.geometry = 0xC0FFFF;
        setPlate(model::CrackCase::SemiElliptical);
    }

    void setPlate(model::int16 crackCase, model::int16 cornerPlane = 1, model::int16 edgeSupport = 0)
    {
        auto &g = st.displayGeometry;
        g.componentClass = model::GeometryClass::Plate;
        g.crackCase = crackCase;
        g.cornerPlane = cornerPlane;
        g.edgeSupport = edgeSupport;
    }
    // Changes the class alone; the crack case stays semi-elliptical until the test sets another.
    void setClass(model::int16 componentClass) { st.displayGeometry.componentClass = componentClass; }
    void setCylinder(model::int16 side, model::int16 kase)
    {
        st.displayGeometry.componentClass = model::GeometryClass::Cylinder;
        st.displayGeometry.cylinderSide = side;
        st.displayGeometry.cylinderCase = kase;
    }
    void setSpecimen(model::int16 type)
    {
        st.displayGeometry.componentClass = model::GeometryClass::StandardSpecimen;
        st.displayGeometry.specimenType = type;
    }

    // Draws for a target on a fresh surface of width x height pixels. A
    // result diagram is drawn in the caller's coordinates, set here.
    const std::vector<platform::DrawOp> &draw(model::int16 target,
                                              platform::SurfaceRole role = platform::SurfaceRole::Screen,
                                              double width = 1000, double height = 700)
    {
        // Destroys the previous surface, so a reference returned by an earlier draw on this sketch
        // must not be used afterwards.
        surface = std::make_unique<platform::RecordingSurface>(width, height);
        surface->setRole(role);
        // Must precede the drawing call, which leaves these coordinates as they are.
        if (target == model::DrawTarget::ResultDiagram)
            surface->scale(0, 200, 340, 90);
        st.uiState.drawTarget = target;
        DrawGeometry(*surface, st, view);
        return surface->ops;
    }
    const std::vector<platform::DrawOp> &ops() const { return surface->ops; }
};

} // namespace zemlo::geometry::testing
