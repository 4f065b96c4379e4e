"""Builds the romify Python module.

The extension compiles the library's own sources with the same warnings as
the C++ build. Both are read from CMakeLists.txt, which stays the one list:
the sources of `add_library(romify_lib ...)`, of the layouts'
`add_library(romify_render ...)` and of any `target_sources(...)` of
either, the -W options of `romify_warnings`, and the project version.

    pip install --no-build-isolation .
    pip wheel --no-build-isolation --no-deps .

Nothing beyond setuptools is needed: where neither setuptools nor the wheel
package brings a bdist_wheel command, the small one below writes the wheel.
"""

import base64
import csv
import glob
import hashlib
import importlib
import io
import os
import re
import shutil
import sys
import sysconfig
import zipfile

from setuptools import Command, Extension, setup

ROOT = os.path.dirname(os.path.abspath(__file__))


def cmake_calls(command):
    """The argument lists of every call of `command` in CMakeLists.txt."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as file:
        text = re.sub(r"#[^\n]*", "", file.read())
    pattern = r"^\s*" + command + r"\s*\(([^)]*)\)"
    return [call.split() for call in re.findall(pattern, text, re.M | re.I)]


def library_sources():
    """The C++ sources of the romify library and of its layouts (romify_render),
    as CMake builds them."""
    keywords = {"STATIC", "SHARED", "OBJECT", "PRIVATE", "PUBLIC", "INTERFACE"}
    sources = []
    for call in cmake_calls("add_library") + cmake_calls("target_sources"):
        if not call or call[0] not in ("romify_lib", "romify_render"):
            continue
        for name in call[1:]:
            if name in keywords or name.endswith(".h"):
                continue
            if not re.fullmatch(r"[\w/.-]+\.cc", name) or not os.path.isfile(os.path.join(ROOT, name)):
                sys.exit(f"setup.py: {name!r} in the {call[0]} sources of CMakeLists.txt is no "
                         "source file; the Python build reads plain file names there")
            sources.append(name)
    if not sources:
        sys.exit("setup.py: found no romify_lib sources in CMakeLists.txt")
    return sources


def warning_options():
    """The -W options that the C++ build gives every source (romify_warnings)."""
    for call in cmake_calls("target_compile_options"):
        if call and call[0] == "romify_warnings":
            return [option for option in call[1:] if option.startswith("-W")]
    sys.exit("setup.py: found no romify_warnings options in CMakeLists.txt")


def project_version():
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as file:
        match = re.search(r"project\(\s*romify\s+VERSION\s+([0-9.]+)", file.read())
    if not match:
        sys.exit("setup.py: found no project version in CMakeLists.txt")
    return match.group(1)


def compile_options():
    # Optimised as the C++ release build is, after the interpreter's own flags.
    options = ["-std=c++20", "-O3", "-g0", "-fvisibility=hidden", *warning_options()]
    if os.environ.get("ROMIFY_WERROR") == "1":
        options.append("-Werror")
    compiler = os.environ.get("CXX") or os.environ.get("CC") or sysconfig.get_config_var("CC") or ""
    if "clang" in compiler:
        # Some of the library's tables are built at compile time, in more
        # steps than clang allows by default.
        options.append("-fconstexpr-steps=33554432")
    return options


def build_base():
    """A build folder of this interpreter's and these flags' own, so that a
    module built for one Python, or with other flags, is never taken as up
    to date for another."""
    flags = [os.environ.get(name, "") for name in ("CC", "CXX", "CFLAGS", "CPPFLAGS", "LDFLAGS", "ROMIFY_WERROR")]
    key = hashlib.sha256("\0".join([sys.base_prefix, sys.version, *flags]).encode()).hexdigest()[:12]
    return os.path.join("build", "python", f"{sys.implementation.cache_tag}-{key}")


def wheel_tag():
    """The tag of a wheel holding an extension for this interpreter."""
    python = f"{sys.implementation.name[:2]}{sys.version_info[0]}{sys.version_info[1]}"
    abi = python + ("t" if sysconfig.get_config_var("Py_GIL_DISABLED") else "") + (
        "d" if sysconfig.get_config_var("Py_DEBUG") else "")
    platform = re.sub(r"[-.]", "_", sysconfig.get_platform())
    return f"{python}-{abi}-{platform}"


class PlainWheel(Command):
    """bdist_wheel with the standard library alone: the built package, and
    the metadata that egg_info writes, as a wheel."""

    description = "build a wheel of the built package"
    user_options = [("dist-dir=", "d", "directory to put the wheel in")]

    def initialize_options(self):
        self.dist_dir = None

    def finalize_options(self):
        self.dist_dir = self.dist_dir or "dist"

    def egg2dist(self, egg_info, dist_info):
        """Turns an .egg-info folder into a .dist-info one (for dist_info)."""
        os.makedirs(dist_info, exist_ok=True)
        shutil.copyfile(os.path.join(egg_info, "PKG-INFO"), os.path.join(dist_info, "METADATA"))
        for name in ("top_level.txt", "entry_points.txt"):
            if os.path.exists(os.path.join(egg_info, name)):
                shutil.copyfile(os.path.join(egg_info, name), os.path.join(dist_info, name))

    def run(self):
        self.run_command("build")
        self.run_command("egg_info")
        build_lib = self.get_finalized_command("build").build_platlib
        egg_info = self.get_finalized_command("egg_info").egg_info
        distribution = self.distribution
        name = re.sub(r"[-_.]+", "_", distribution.get_name())
        version = distribution.get_version()
        tag = wheel_tag()
        dist_info = f"{name}-{version}.dist-info"

        files = {}
        for path in sorted(glob.glob(os.path.join(build_lib, "**", "*"), recursive=True)):
            if os.path.isfile(path):
                with open(path, "rb") as file:
                    files[os.path.relpath(path, build_lib).replace(os.sep, "/")] = file.read()
        with open(os.path.join(egg_info, "PKG-INFO"), "rb") as file:
            files[f"{dist_info}/METADATA"] = file.read()
        with open(os.path.join(egg_info, "top_level.txt"), "rb") as file:
            files[f"{dist_info}/top_level.txt"] = file.read()
        for license_file in distribution.metadata.license_files or []:
            with open(license_file, "rb") as file:
                files[f"{dist_info}/licenses/{os.path.basename(license_file)}"] = file.read()
        files[f"{dist_info}/WHEEL"] = (
            "Wheel-Version: 1.0\nGenerator: romify setup.py\n"
            f"Root-Is-Purelib: false\nTag: {tag}\n").encode()

        record = io.StringIO()
        writer = csv.writer(record, lineterminator="\n")
        for path, data in files.items():
            digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=")
            writer.writerow([path, "sha256=" + digest.decode(), len(data)])
        writer.writerow([f"{dist_info}/RECORD", "", ""])
        files[f"{dist_info}/RECORD"] = record.getvalue().encode()

        os.makedirs(self.dist_dir, exist_ok=True)
        wheel = os.path.join(self.dist_dir, f"{name}-{version}-{tag}.whl")
        with zipfile.ZipFile(wheel, "w", zipfile.ZIP_DEFLATED) as archive:
            for path, data in files.items():
                archive.writestr(path, data)
        print(f"wrote {wheel}")


def bdist_wheel():
    for module in ("setuptools.command.bdist_wheel", "wheel.bdist_wheel"):
        try:
            return importlib.import_module(module).bdist_wheel
        except ImportError:
            pass
    return PlainWheel


os.chdir(ROOT)
setup(
    version=project_version(),
    packages=["romify"],
    package_dir={"": "python"},
    package_data={"romify": ["py.typed", "*.pyi"]},
    exclude_package_data={"romify": ["*.cc", "*.h"]},
    ext_modules=[
        Extension(
            "romify._romify",
            sources=[*sorted(glob.glob("python/romify/*.cc")), *library_sources()],
            depends=[h for h in sorted(glob.glob("**/*.h", recursive=True)) if not h.startswith("build")],
            include_dirs=["."],
            define_macros=[("ROMIFY_VERSION", f'"{project_version()}"')],
            extra_compile_args=compile_options(),
            language="c++",
        )
    ],
    cmdclass={"bdist_wheel": bdist_wheel()},
    options={"build": {"build_base": build_base()}},
    zip_safe=False,
)
