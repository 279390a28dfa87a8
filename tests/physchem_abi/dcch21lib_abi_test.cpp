// Dcch21Lib as another program sees it: the plug-in file is opened with dlopen and every member is
// looked up under its Itanium C++ ABI name, then called on an object buffer, as a program that
// loads the plug-in at run time does. This program links nothing of the project, so a member the
// plug-in does not export is a failed look-up here, not a silent call into a static copy.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>

#include "vetra/physchem/dcch21lib.h"

namespace {

using P = PhysChemParam;

// Mangled names of the class's members; the arrays are const double*.
constexpr const char* kCtor = "_ZN9Dcch21LibC1Ev";
constexpr const char* kBaseCtor = "_ZN9Dcch21LibC2Ev";
constexpr const char* kCopyCtor = "_ZN9Dcch21LibC1ERKS_";
constexpr const char* kAssign = "_ZN9Dcch21LibaSERKS_";
constexpr const char* kDeletingDtor = "_ZN9Dcch21LibD0Ev";
constexpr const char* kDtor = "_ZN9Dcch21LibD1Ev";
constexpr const char* kBaseDtor = "_ZN9Dcch21LibD2Ev";
constexpr const char* kCalc = "_ZN9Dcch21Lib9Calc31369EiPdS0_S0_S0_S0_ddR13PhysChemParam";
constexpr const char* kToKcal = "_ZN9Dcch21Lib10MdzhToKkalER13PhysChemParam";
constexpr const char* kAverage = "_ZN9Dcch21Lib11AverageDiffEiPdRdS1_";
constexpr const char* kMolarDensity = "_ZN9Dcch21Lib11GetConstPRTEd";
constexpr const char* kVtable = "_ZTV9Dcch21Lib";
constexpr const char* kTypeinfo = "_ZTI9Dcch21Lib";

// Member functions take the object as a first hidden argument and references as pointers.
using CtorFn = void (*)(void* self);
using CopyCtorFn = void (*)(void* self, const void* other);
using AssignFn = void* (*)(void* self, const void* other);
using DtorFn = void (*)(void* self);
using CalcFn = void (*)(void* self, int n, double* x, double* sqrtB, double* M, double* Hs,
                        double* Hi, double zAir, double tMeter, P* out);
using ToKcalFn = void (*)(void* self, P* param);
using AverageFn = void (*)(void* self, int n, double* values, double* mean, double* range);
using MolarDensityFn = double (*)(void* self, double t);

class Dcch21LibExport : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept loaded after dlclose: the plug-in brings the drawing libraries (cairo, fontconfig,
        // FreeType) along, whose process-wide caches would read as leaks once unmapped.
        handle_ = dlopen(VETRA_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(nullptr, handle_) << dlerror();
    }
    void TearDown() override {
        if (handle_ != nullptr)
            dlclose(handle_);
    }

    void* symbol(const char* name) const { return dlsym(handle_, name); }

    template <typename Fn>
    Fn function(const char* name) const {
        return reinterpret_cast<Fn>(symbol(name));
    }

    // The file a symbol was found in.
    static std::string fileOf(const void* address) {
        Dl_info info{};
        if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
            return {};
        return info.dli_fname;
    }

    void* handle_ = nullptr;
};

// An object of the class in storage of this program, built and destroyed by the library.
struct alignas(Dcch21Lib) ObjectBuffer {
    unsigned char bytes[sizeof(Dcch21Lib)];
    void* self() { return bytes; }
    void* vptr() const {
        void* p = nullptr;
        static_assert(sizeof(p) == sizeof(bytes));
        std::memcpy(&p, bytes, sizeof(p));
        return p;
    }
};

TEST_F(Dcch21LibExport, EveryMemberIsExported) {
    const char* const names[] = {kCtor,         kBaseCtor, kCopyCtor, kAssign, kDeletingDtor,
                                 kDtor,         kBaseDtor, kCalc,     kToKcal, kAverage,
                                 kMolarDensity, kVtable,   kTypeinfo};
    const std::string plugin = std::filesystem::path(VETRA_PLUGIN_PATH).filename();
    for (const char* name : names) {
        const void* address = symbol(name);
        EXPECT_NE(nullptr, address) << name << " is not exported";
        if (address != nullptr) {
            EXPECT_EQ(plugin, std::filesystem::path(fileOf(address)).filename()) << name;
        }
    }
}

TEST_F(Dcch21LibExport, InternalCalculationIsNotExported) {
    // The preparation and statistics around the class stay inside the plug-in.
    EXPECT_EQ(nullptr, symbol("_ZN5vetra19computeMeanAndRangeERNS_14PhysChemResultE"));
}

TEST(Dcch21LibLayout, RecordIsThirtyDoublesAndClassOnePointer) {
    EXPECT_EQ(30 * sizeof(double), sizeof(PhysChemParam));
    EXPECT_EQ(0u, offsetof(PhysChemParam, slots));
    EXPECT_TRUE(std::is_standard_layout_v<PhysChemParam>);
    EXPECT_TRUE(std::is_trivially_copyable_v<PhysChemParam>);
    // No data members: the object is the pointer to the table of virtual functions.
    EXPECT_EQ(sizeof(void*), sizeof(Dcch21Lib));
    EXPECT_TRUE(std::has_virtual_destructor_v<Dcch21Lib>);
}

// The one hidden member points into the exported vtable, whose only virtual function is the
// destructor (complete-object and deleting entries) and whose typeinfo is the exported one.
TEST_F(Dcch21LibExport, ConstructedObjectPointsAtTheExportedVtable) {
    const auto ctor = function<CtorFn>(kCtor);
    const auto dtor = function<DtorFn>(kDtor);
    auto* const vtable = static_cast<void**>(symbol(kVtable));
    ASSERT_NE(nullptr, ctor);
    ASSERT_NE(nullptr, dtor);
    ASSERT_NE(nullptr, vtable);

    ObjectBuffer object;
    ctor(object.self());
    // Itanium layout: offset to top, typeinfo, then the virtual functions.
    EXPECT_EQ(static_cast<void*>(vtable + 2), object.vptr());
    EXPECT_EQ(symbol(kTypeinfo), vtable[1]);
    EXPECT_EQ(symbol(kDtor), vtable[2]);
    EXPECT_EQ(symbol(kDeletingDtor), vtable[3]);
    dtor(object.self());
}

TEST_F(Dcch21LibExport, CopyAndAssignmentWork) {
    const auto ctor = function<CtorFn>(kCtor);
    const auto copy = function<CopyCtorFn>(kCopyCtor);
    const auto assign = function<AssignFn>(kAssign);
    const auto dtor = function<DtorFn>(kDtor);
    ASSERT_TRUE(ctor && copy && assign && dtor);

    ObjectBuffer a;
    ObjectBuffer b;
    ObjectBuffer c;
    ctor(a.self());
    copy(b.self(), a.self());
    ctor(c.self());
    EXPECT_EQ(c.self(), assign(c.self(), b.self()));  // returns the object itself
    EXPECT_EQ(a.vptr(), b.vptr());
    EXPECT_EQ(a.vptr(), c.vptr());
    dtor(c.self());
    dtor(b.self());
    dtor(a.self());
}

// Methane 0.9, ethane 0.06, nitrogen 0.04 at 20 °C (hand values of the unit tests):
// Z = 1 - 0.04526^2 = 0.9979515324, M = 17.36344 kg/kmol, Hs = 896.1324 kJ/mol,
// Hs_v = 0.041570960010311304 x 896.1324 = 37.253084164344294 MJ/m3.
TEST_F(Dcch21LibExport, MembersCalculateThroughTheExportedSymbols) {
    const auto ctor = function<CtorFn>(kCtor);
    const auto dtor = function<DtorFn>(kDtor);
    const auto calc = function<CalcFn>(kCalc);
    const auto toKcal = function<ToKcalFn>(kToKcal);
    const auto average = function<AverageFn>(kAverage);
    const auto molarDensity = function<MolarDensityFn>(kMolarDensity);
    ASSERT_TRUE(ctor && dtor && calc && toKcal && average && molarDensity);

    ObjectBuffer lib;
    ctor(lib.self());

    double x[] = {0.90, 0.06, 0.04};
    double sqrtB[] = {0.0436, 0.0894, 0.0164};
    double M[] = {16.043, 30.070, 28.0135};
    double Hs[] = {891.56, 1562.14, 0};
    double Hi[] = {802.69, 1428.84, 0};
    P out{};
    out[P::kWiKcalIdeal] = 5.0;  // slots 22-29 are not Calc31369's
    calc(lib.self(), 3, x, sqrtB, M, Hs, Hi, 0.99963, 20, &out);
    EXPECT_NEAR(0.9979515324, out[P::kZ], 1e-15);
    EXPECT_NEAR(17.36344, out[P::kM], 1e-12);
    EXPECT_NEAR(896.1324, out[P::kHsMolIdeal], 1e-10);
    EXPECT_NEAR(37.253084164344294, out[P::kHsVolIdeal], 1e-12);
    EXPECT_EQ(5.0, out[P::kWiKcalIdeal]);

    toKcal(lib.self(), &out);
    EXPECT_NEAR(37.253084164344294 * 238.84589662749596, out[P::kHsVolIdeal], 1e-9);
    EXPECT_NEAR(896.1324, out[P::kHsMolIdeal], 1e-10);  // molar values stay

    double values[] = {3.0, 1.0, 2.0};
    double mean = 0;
    double range = 0;
    average(lib.self(), 3, values, &mean, &range);
    EXPECT_DOUBLE_EQ(2.0, mean);
    EXPECT_DOUBLE_EQ(2.0, range);

    // 101.325 / (293.15 x 8.31451) kmol/m3
    EXPECT_NEAR(0.041570960010311304, molarDensity(lib.self(), 20), 1e-17);

    dtor(lib.self());
}

}  // namespace
