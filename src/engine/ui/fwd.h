/*
 * Declares the interface's classes, so that headers can use pointers and references to them
 * without their definitions.
 */
#pragma once

namespace kelvara::engine::ui {

class button;
class canvas;
class color_picker;
class control;
class drawing;
class element;
class image;
class input_field;
class label;
class line;
class line_chart;
class ring;
class scroll_view;
class slider;
class sprite;
class text_mesh;
class toggle;

}  // namespace kelvara::engine::ui
