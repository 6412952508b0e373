#!/bin/sh
# The guest's PID 1 after switch_root: runs /mnt/job/job.sh in a session of its
# own, its output on the serial console and in /mnt/job/out/job.log and its exit
# status in /mnt/job/out/status, then powers the guest off. As PID 1 this shell
# also reaps the processes the job leaves orphaned.
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
export HOME=/root LANG=C.UTF-8 TERM=dumb
cd /
mkdir -p /mnt/job/out
{
  setsid bash /mnt/job/job.sh </dev/null 2>&1
  echo $? >/mnt/job/out/status
} | tee /mnt/job/out/job.log >/dev/console
sync
echo o >/proc/sysrq-trigger
sleep 60
