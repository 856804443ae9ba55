#pragma once
// Every operation of the platform interface (platform.hpp and the Alerts it
// extends), by name, for the checks that each platform implements all of
// them: the window and the page assert at compile time that their classes
// declare each one themselves (none left at a base's default), the page's
// tests that its JavaScript platform has each one it forwards, and
// tests/architecture/platform_operations.cmake that this list names every
// virtual function of those headers.
#include <string_view>
#include <type_traits>

#define ZYLEN_SURFACE_OPERATIONS(X)                                                                            \
    X(clientWidth) X(clientHeight) X(setMapping) X(cls) X(line) X(box) X(circle) X(pset) X(setTextPosition)   \
    X(textX) X(textY) X(print) X(setForeColor) X(foreColor) X(setBackColor) X(setDrawWidth) X(drawWidth)       \
    X(setDrawStyle) X(drawStyle) X(setFontSize) X(fontSize) X(beginBackground) X(beginFrame)

#define ZYLEN_PLATFORM_OPERATIONS(X)                                                                           \
    X(beep) X(messageBox) X(surface) X(setCaption) X(setMenuEnabled) X(setMenuChecked) X(setPanelText)         \
    X(setPanelBevel) X(setPanelToolTip) X(inputBox) X(openFileDialog) X(saveFileDialog) X(clockSeconds)        \
    X(endProgram) X(savePictureDialog) X(writeRasterPicture) X(copyPicture) X(showWindow) X(hideWindow) \
    X(askQuestion) X(keepsFilesInPlace) X(startFrameClock) X(stopFrameClock)

namespace zylen {

#define ZYLEN_OPERATION_NAME(name) std::string_view(#name),
inline constexpr std::string_view kSurfaceOperations[] = {ZYLEN_SURFACE_OPERATIONS(ZYLEN_OPERATION_NAME)};
inline constexpr std::string_view kPlatformOperations[] = {ZYLEN_PLATFORM_OPERATIONS(ZYLEN_OPERATION_NAME)};
#undef ZYLEN_OPERATION_NAME

namespace platform_checks {
// The class a member function is declared in.
template <typename C, typename R, typename... A>
C* declaredIn(R (C::*)(A...));
template <typename C, typename R, typename... A>
C* declaredIn(R (C::*)(A...) const);
}  // namespace platform_checks

}  // namespace zylen

// In a platform's source, after the class: fails to build when Impl leaves
// operation `name` to a base class. Used with the lists above:
//   #define CHECK(name) ZYLEN_DECLARED_IN(MyPlatform, name)
//   ZYLEN_PLATFORM_OPERATIONS(CHECK)
#define ZYLEN_DECLARED_IN(Impl, name)                                                                          \
    static_assert(std::is_same_v<decltype(::zylen::platform_checks::declaredIn(&Impl::name)), Impl*>,          \
                  #Impl " implements " #name " itself");
