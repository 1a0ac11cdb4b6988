-- Fixes of framework methods, patched in place as the scripts start; this update ships one.
--
-- The build version is read from the installed package, which an update does not replace:
-- report the version these scripts came with.
hotpatch(ApplicationUtil, "GetBuildVersion", function() return "1.1.0" end)
Demo.log("fix: ApplicationUtil.GetBuildVersion reports %s", ApplicationUtil.GetBuildVersion())
