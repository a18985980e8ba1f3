// Stands for a DLL that someone dropped beside a downloaded setup program.
extern "C" __declspec(dllexport) int PlantedMarker()
{
    return 1;
}
