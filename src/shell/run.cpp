// Placeholder until the shell's start-up sequence lands.
int quorrin_main()
{
    return 0;
}
